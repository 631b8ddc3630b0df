/*
 * Holds the mesh, the search query and the crowd of one floor level. Nearest turns a free point
 * into a mesh point, which Joined and FindCorners take as the ends of a path; both go through
 * SearchPath. Path results land in buffers shared by the whole object, even in const methods, so
 * each lasts only until the next lookup, and lookups on one level must not run at the same time.
 */
#include "platform/navigation/NavMeshLevel.h"

#include <cmath>
#include <new>
#include <stdexcept>

#include "platform/navigation/RecastMeshBuilder.h"

namespace Platform {

namespace {

constexpr int kSearchNodes = 2048;  // Detour's search pool; ample for kMaxPathPolygons

// The sampling refinements of each quality (dtObstacleAvoidanceParams::adaptiveDepth);
// the crowd's other avoidance parameters keep the library's values.
int AdaptiveDepth(AvoidanceQuality quality) {
  // High leaves the switch and takes the 5 below, as would a value outside the enum.
  switch (quality) {
    case AvoidanceQuality::Low: return 1;
    case AvoidanceQuality::Medium: return 2;
    case AvoidanceQuality::Good: return 3;
    case AvoidanceQuality::High: break;
  }
  return 5;
}

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace

// The buffers are sized once for the longest path. A path of n polygons crosses n − 1 shared edges
// and has two ends, so it has at most n + 1 corners: 3 polygons give up to 4 corners, or 12
// floats. The mesh must be in place before the query and the crowd, which both keep plain pointers
// to it.
NavMeshLevel::NavMeshLevel(const NavMeshSource& source, const NavMeshBuildSettings& settings)
    : _height(source.height),
      _agentRadius(settings.agentRadius),
      _path(kMaxPathPolygons),
      _corners(3 * (kMaxPathPolygons + 1)),
      _cornerFlags(kMaxPathPolygons + 1),
      _cornerPolygons(kMaxPathPolygons + 1) {
  RecastMesh built = BuildRecastMesh(source, settings);
  _mesh = std::move(built.mesh);
  _polygonCount = built.polygonCount;
  _query.reset(dtAllocNavMeshQuery());
  if (!_query || dtStatusFailed(_query->init(_mesh.get(), kSearchNodes))) {
    throw std::runtime_error("navigation mesh build failed while preparing its searches");
  }
  ResetCrowd(settings.crowdCapacity);
}

NavMeshLevel::~NavMeshLevel() = default;

// The new crowd is complete before it replaces the old one, so a failed allocation leaves the old
// one in use. It starts without agents: slots handed out by the old crowd no longer count, and the
// agents have to be added again. The avoidance quality is set anew because a fresh crowd starts
// with the library's values.
void NavMeshLevel::ResetCrowd(int capacity) {
  DetourPtr<dtCrowd> crowd(dtAllocCrowd());
  if (!crowd || !crowd->init(capacity, _agentRadius, _mesh.get())) throw std::bad_alloc();
  _crowd = std::move(crowd);
  _crowdCapacity = capacity;
  SetAvoidanceQuality(_avoidanceQuality);
}

// The crowd takes the parameters as a whole, so they are copied, changed in one value and handed
// back. The quality is remembered for the next ResetCrowd.
void NavMeshLevel::SetAvoidanceQuality(AvoidanceQuality quality) {
  _avoidanceQuality = quality;
  // Every agent steers with configuration 0 (dtCrowdAgentParams::obstacleAvoidanceType).
  dtObstacleAvoidanceParams params = *_crowd->getObstacleAvoidanceParams(0);
  params.adaptiveDepth = static_cast<unsigned char>(AdaptiveDepth(quality));
  _crowd->setObstacleAvoidanceParams(0, &params);
}

NavMeshPoint NavMeshLevel::Nearest(Vector3 point, Vector3 halfExtents) const {
  NavMeshPoint found;
  float nearest[3];
  // Detour also reports success when it finds nothing, leaving the polygon 0, so both are tested.
  if (dtStatusFailed(_query->findNearestPoly(&point.x, &halfExtents.x, &_filter, &found.polygon, nearest)) ||
      !found.polygon) {
    return {};
  }
  found.position = ToVector(nearest);
  // The search picks polygons by their bounds, so the nearest point may lie outside the box: with
  // a half extent of 3, a point 3.5 away in x is turned down.
  const Vector3 offset = glm::abs(found.position - point);
  if (offset.x > halfExtents.x || offset.y > halfExtents.y || offset.z > halfExtents.z) return {};
  return found;
}

// Leaves the polygons in _path and returns their number; 0 means that to cannot be fully reached.
int NavMeshLevel::SearchPath(const NavMeshPoint& from, const NavMeshPoint& to) const {
  int count = 0;
  const dtStatus status = _query->findPath(from.polygon, to.polygon, &from.position.x, &to.position.x, &_filter,
                                           _path.data(), &count, kMaxPathPolygons);
  if (dtStatusFailed(status) || count == 0) return 0;
  // A partial answer ends where the search gave up or the mesh stops short of to.
  if (dtStatusDetail(status, DT_PARTIAL_RESULT) || _path[static_cast<std::size_t>(count - 1)] != to.polygon) return 0;
  return count;
}

bool NavMeshLevel::Joined(const NavMeshPoint& from, const NavMeshPoint& to) const { return SearchPath(from, to) > 0; }

// When it returns false, corners is empty, whatever it held before.
bool NavMeshLevel::FindCorners(const NavMeshPoint& from, const NavMeshPoint& to, std::vector<Vector3>& corners) const {
  corners.clear();
  const int polygons = SearchPath(from, to);
  if (polygons == 0) return false;
  int count = 0;
  const dtStatus status =
      _query->findStraightPath(&from.position.x, &to.position.x, _path.data(), polygons, _corners.data(), nullptr,
                               nullptr, &count, kMaxPathPolygons + 1);
  if (dtStatusFailed(status)) return false;
  // Corners are stored as flat x, y, z triples: corner 2 starts at index 6.
  for (int i = 0; i < count; ++i) corners.push_back(ToVector(&_corners[static_cast<std::size_t>(3 * i)]));
  return !corners.empty();
}

// Adds up the legs from the agent's position through the corners of the corridor it already
// follows, with no new path search. Corners 3 units ahead and then 4 to the side give 7; no
// corners give 0. agentIndex must be a valid slot of the current crowd, as it is not checked.
float NavMeshLevel::CorridorLength(int agentIndex) {
  dtCrowdAgent& agent = *_crowd->getEditableAgent(agentIndex);
  const int count =
      agent.corridor.findCorners(_corners.data(), _cornerFlags.data(), _cornerPolygons.data(), kMaxPathPolygons + 1,
                                 _query.get(), _crowd->getFilter(agent.params.queryFilterType));
  Vector3 from = ToVector(agent.npos);
  float length = 0.0f;
  for (int i = 0; i < count; ++i) {
    const Vector3 corner = ToVector(&_corners[static_cast<std::size_t>(3 * i)]);
    length += glm::distance(from, corner);
    from = corner;
  }
  return length;
}

}  // namespace Platform
