#pragma once

#include <cstddef>
#include <vector>

#include <GL/glew.h>

#include "platform/backend/window/DrawStats.h"
#include "platform/math/Math.h"
#include "platform/render/MeshData.h"

namespace Platform {

// What each drawn copy of a mesh gets: where it is and its colour.
struct MeshInstance {
  Matrix4 model{1.0f};
  Vector4 color{1.0f};
};

// A mesh in GPU memory with its own instance buffer, drawn in one instanced
// call. Attributes: 0 position, 1 normal, 2–5 model matrix columns and
// 6 colour (per instance). Needs a current GL context for its whole life.
class GpuMesh {
 public:
  explicit GpuMesh(const MeshData& mesh);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // Uploads the instances and draws them all; nothing for an empty list.
  // Returns what was sent: one call for the mesh's triangles times the
  // instances, or nothing when there was nothing to draw.
  DrawStats Draw(const std::vector<MeshInstance>& instances);

 private:
  GLuint _vertexArray = 0;
  GLuint _vertexBuffer = 0;
  GLuint _indexBuffer = 0;
  GLuint _instanceBuffer = 0;
  GLsizei _indexCount = 0;
  std::size_t _instanceCapacity = 0;  // instances the buffer holds now
};

}  // namespace Platform
