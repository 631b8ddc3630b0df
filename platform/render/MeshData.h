#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace Platform {

// Triangles in object space: positions, one normal per position, and three
// indices per triangle. A triangle's front is the side cross(b − a, c − a)
// points to (seen from there its corners run clockwise, the space being
// left-handed); the renderer culls back faces.
struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<std::uint32_t> indices;
};

}  // namespace Platform
