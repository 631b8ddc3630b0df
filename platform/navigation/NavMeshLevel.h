#pragma once

#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/AvoidanceQuality.h"
#include "platform/navigation/DetourPtr.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"

namespace Platform {

// A point on a level's mesh and the polygon that holds it.
struct NavMeshPoint {
  dtPolyRef polygon = 0;  // 0: no point
  Vector3 position{0.0f};

  explicit operator bool() const { return polygon != 0; }
};

// One floor level: its Detour mesh, a query object for our own searches and
// the crowd that moves the agents standing on it.
class NavMeshLevel {
 public:
  // Builds the mesh; throws std::runtime_error naming the step that failed.
  NavMeshLevel(const NavMeshSource& source, const NavMeshBuildSettings& settings);
  ~NavMeshLevel();
  NavMeshLevel(const NavMeshLevel&) = delete;
  NavMeshLevel& operator=(const NavMeshLevel&) = delete;

  float height() const { return _height; }  // [units] of its lowest floor
  int polygonCount() const { return _polygonCount; }
  const dtNavMesh& mesh() const { return *_mesh; }

  // ---- Searches --------------------------------------------------------------
  // The mesh point nearest to point inside the box of halfExtents around it,
  // or none. Detour may answer with a polygon whose bounds merely touch the
  // box; the point it gives is checked against the box.
  NavMeshPoint Nearest(Vector3 point, Vector3 halfExtents) const;
  // Whether a path of at most kMaxPathPolygons polygons joins from and to.
  bool Joined(const NavMeshPoint& from, const NavMeshPoint& to) const;
  // The shortest path from → to as its corners, from's position first and
  // to's last, into corners (cleared first); false, and empty, when no path joins them.
  bool FindCorners(const NavMeshPoint& from, const NavMeshPoint& to, std::vector<Vector3>& corners) const;

  // ---- Crowd -------------------------------------------------------------------
  dtCrowd& crowd() { return *_crowd; }
  const dtCrowd& crowd() const { return *_crowd; }
  int crowdCapacity() const { return _crowdCapacity; }
  // Replaces the crowd by an empty one for capacity agents, steering as carefully as before.
  void ResetCrowd(int capacity);
  void SetAvoidanceQuality(AvoidanceQuality quality);
  // [units] Length of a crowd agent's way from its position through every
  // corner of its corridor to the corridor's end.
  float CorridorLength(int agentIndex);

  // Longest path a search follows, in polygons: the crowd's corridor length.
  static constexpr int kMaxPathPolygons = 256;

 private:
  // Runs findPath into _path; the number of polygons, 0 when none.
  int SearchPath(const NavMeshPoint& from, const NavMeshPoint& to) const;

  float _height = 0.0f;
  int _polygonCount = 0;
  float _agentRadius = 0.0f;
  DetourPtr<dtNavMesh> _mesh;
  DetourPtr<dtNavMeshQuery> _query;
  DetourPtr<dtCrowd> _crowd;
  int _crowdCapacity = 0;
  AvoidanceQuality _avoidanceQuality = AvoidanceQuality::High;
  dtQueryFilter _filter;
  // Search buffers, reused so that searches allocate nothing.
  mutable std::vector<dtPolyRef> _path;
  mutable std::vector<float> _corners;
  std::vector<unsigned char> _cornerFlags;
  std::vector<dtPolyRef> _cornerPolygons;
};

}  // namespace Platform
