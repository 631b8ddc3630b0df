#pragma once

#include <memory>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace Platform {

// Owners for the Detour objects, which come from and go back to Detour's allocator.
struct DetourDeleter {
  void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
  void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
  void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};

template <class T>
using DetourPtr = std::unique_ptr<T, DetourDeleter>;

}  // namespace Platform
