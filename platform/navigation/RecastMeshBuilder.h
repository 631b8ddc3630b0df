#pragma once

#include "platform/navigation/DetourPtr.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavMeshSource.h"

namespace Platform {

// Runs Recast over one floor level and returns its Detour mesh, one tile,
// every walkable polygon flagged so that the default query filter accepts it.
// Obstacle footprints are cut out before the walkable area is shrunk by the
// agent radius. Throws std::runtime_error naming the step that failed.
struct RecastMesh {
  DetourPtr<dtNavMesh> mesh;
  int polygonCount = 0;
};
RecastMesh BuildRecastMesh(const NavMeshSource& source, const NavMeshBuildSettings& settings);

}  // namespace Platform
