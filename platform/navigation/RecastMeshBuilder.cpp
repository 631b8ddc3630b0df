#include "platform/navigation/RecastMeshBuilder.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace Platform {

namespace {

// Polygon edges longer than this are split [units]: keeps long walls from
// making slivers that steer agents badly.
constexpr float kMaxEdgeLength = 12.0f;
// [cells] islands smaller than this square are dropped; regions smaller than
// the second are merged into their neighbours.
constexpr int kMinRegionSide = 8;
constexpr int kMergeRegionSide = 20;
constexpr float kMaxSimplificationError = 1.3f;  // [cells] how far contours may leave the voxel outline
// The level's floor height lies this fraction of a cell below a cell boundary,
// so that Recast, which rounds surfaces up to the next boundary, puts the
// mesh on the floor instead of a cell above it.
constexpr float kFloorAlignment = 1e-3f;

struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastDeleter>;

void Check(bool done, const char* step) {
  if (!done) throw std::runtime_error(std::string("navigation mesh build failed while ") + step);
}

template <class T>
RecastPtr<T> Allocated(T* object) {
  Check(object != nullptr, "allocating memory");
  return RecastPtr<T>(object);
}

rcConfig ConfigFor(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
  rcConfig config{};
  config.cs = settings.cellSize;
  config.ch = settings.cellHeight;
  config.walkableSlopeAngle = settings.maxSlope;
  config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / settings.cellHeight));
  config.walkableClimb = static_cast<int>(std::floor(settings.maxClimb / settings.cellHeight));
  config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / settings.cellSize));
  config.maxEdgeLen = static_cast<int>(kMaxEdgeLength / settings.cellSize);
  config.maxSimplificationError = kMaxSimplificationError;
  config.minRegionArea = kMinRegionSide * kMinRegionSide;
  config.mergeRegionArea = kMergeRegionSide * kMergeRegionSide;
  config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  config.detailSampleDist = 6.0f * settings.cellSize;
  config.detailSampleMaxError = settings.cellHeight;

  const Bounds& b = source.bounds;
  const float cellsBelow = std::ceil((source.height - b.min.y) / settings.cellHeight);
  config.bmin[0] = b.min.x - settings.cellSize;
  config.bmin[1] = source.height - (cellsBelow - kFloorAlignment) * settings.cellHeight;
  config.bmin[2] = b.min.z - settings.cellSize;
  config.bmax[0] = b.max.x + settings.cellSize;
  config.bmax[1] = b.max.y;
  config.bmax[2] = b.max.z + settings.cellSize;
  rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
  return config;
}

}  // namespace

RecastMesh BuildRecastMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings) {
  rcContext context(false);
  const rcConfig config = ConfigFor(source, settings);
  const int vertexCount = static_cast<int>(source.vertices.size() / 3);
  const int triangleCount = static_cast<int>(source.triangles.size() / 3);

  // Rasterise every collider: walkable ones are ground where they face up,
  // obstacles never are.
  auto heightfield = Allocated(rcAllocHeightfield());
  Check(rcCreateHeightfield(&context, *heightfield, config.width, config.height, config.bmin, config.bmax, config.cs,
                            config.ch),
        "creating the height field");
  std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, source.vertices.data(), vertexCount,
                          source.triangles.data(), triangleCount, areas.data());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    if (!source.walkable[i]) areas[i] = RC_NULL_AREA;
  }
  Check(rcRasterizeTriangles(&context, source.vertices.data(), vertexCount, source.triangles.data(), areas.data(),
                             triangleCount, *heightfield, config.walkableClimb),
        "rasterising the colliders");
  rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *heightfield);
  rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *heightfield);
  rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *heightfield);

  auto compact = Allocated(rcAllocCompactHeightfield());
  Check(rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *heightfield, *compact),
        "compacting the height field");
  heightfield.reset();
  // Rasterised surfaces leave the floor under a tall obstacle walkable (and its
  // top too): cut the whole footprint out, before the area shrinks by the
  // agent radius so that agents keep their distance from it.
  std::vector<float> outline;
  for (const NavMeshObstacle& obstacle : source.obstacles) {
    if (obstacle.footprint.size() < 3) continue;
    outline.clear();
    for (const Vector2 p : obstacle.footprint) outline.insert(outline.end(), {p.x, 0.0f, p.y});
    rcMarkConvexPolyArea(&context, outline.data(), static_cast<int>(obstacle.footprint.size()),
                         obstacle.bottom - settings.maxClimb, obstacle.top + settings.maxClimb, RC_NULL_AREA, *compact);
  }
  Check(rcErodeWalkableArea(&context, config.walkableRadius, *compact), "keeping the agent radius from walls");
  Check(rcBuildDistanceField(&context, *compact), "building the distance field");
  Check(rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea), "building regions");

  auto contours = Allocated(rcAllocContourSet());
  Check(rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours),
        "tracing contours");
  auto polygons = Allocated(rcAllocPolyMesh());
  Check(rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons), "building polygons");
  auto detail = Allocated(rcAllocPolyMeshDetail());
  Check(rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist, config.detailSampleMaxError,
                              *detail),
        "building the height detail");
  if (polygons->npolys == 0) throw std::runtime_error("the floor level leaves no room to walk");
  // The builder leaves the flags 0, which the default query filter rejects.
  for (int i = 0; i < polygons->npolys; ++i) polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  dtNavMeshCreateParams params{};
  params.verts = polygons->verts;
  params.vertCount = polygons->nverts;
  params.polys = polygons->polys;
  params.polyAreas = polygons->areas;
  params.polyFlags = polygons->flags;
  params.polyCount = polygons->npolys;
  params.nvp = polygons->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = settings.agentHeight;
  params.walkableRadius = settings.agentRadius;
  params.walkableClimb = settings.maxClimb;
  rcVcopy(params.bmin, polygons->bmin);
  rcVcopy(params.bmax, polygons->bmax);
  params.cs = config.cs;
  params.ch = config.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  Check(dtCreateNavMeshData(&params, &data, &size), "packing the mesh (too many vertices?)");

  RecastMesh result;
  result.mesh.reset(dtAllocNavMesh());
  if (!result.mesh || dtStatusFailed(result.mesh->init(data, size, DT_TILE_FREE_DATA))) {
    dtFree(data);
    Check(false, "loading the mesh");
  }
  result.polygonCount = polygons->npolys;
  return result;
}

}  // namespace Platform
