/*
 * Uploads a mesh once into static buffers and draws many copies of it from a buffer of
 * per-instance data that is rewritten on each Draw. The constructor records the attribute layout
 * in the vertex array, so Draw only binds that, refills the instance buffer and issues one call.
 * Draw selects no shader program, so the caller must have one in use.
 */
#include "platform/backend/window/GpuMesh.h"

#include <algorithm>
#include <cstdint>

namespace Platform {

namespace {
struct Vertex {
  Vector3 position;
  Vector3 normal;
};

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh) : _indexCount(static_cast<GLsizei>(mesh.indices.size())) {
  std::vector<Vertex> vertices(mesh.vertices.size());
  // Every position needs a normal at the same index; the lengths are not compared.
  for (std::size_t i = 0; i < vertices.size(); ++i) vertices[i] = {mesh.vertices[i], mesh.normals[i]};

  glGenVertexArrays(1, &_vertexArray);
  glGenBuffers(1, &_vertexBuffer);
  glGenBuffers(1, &_indexBuffer);
  glGenBuffers(1, &_instanceBuffer);
  glBindVertexArray(_vertexArray);

  glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), Offset(offsetof(Vertex, normal)));

  // The index buffer binding belongs to the vertex array, so it must be made while that is bound
  // and left in place until it is unbound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);

  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // A matrix takes four attribute slots, one a column: column 2 goes to location 4, two Vector4
  // past the start of model. Divisor 1 advances once an instance.
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(2 + column);
    glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          Offset(offsetof(MeshInstance, model) + column * sizeof(Vector4)));
    glVertexAttribDivisor(2 + column, 1);
  }
  glEnableVertexAttribArray(6);
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), Offset(offsetof(MeshInstance, color)));
  glVertexAttribDivisor(6, 1);
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &_instanceBuffer);
  glDeleteBuffers(1, &_indexBuffer);
  glDeleteBuffers(1, &_vertexBuffer);
  glDeleteVertexArrays(1, &_vertexArray);
}

DrawStats GpuMesh::Draw(const std::vector<MeshInstance>& instances) {
  if (instances.empty() || _indexCount == 0) return {};
  glBindVertexArray(_vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(MeshInstance));
  // A capacity of 10 becomes 20 for 11 instances, then 50 when 50 are asked for, as doubling 20 is
  // not enough.
  if (instances.size() > _instanceCapacity) {
    // Grow in steps so a slowly growing scene does not reallocate every frame.
    _instanceCapacity = std::max(instances.size(), _instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity * sizeof(MeshInstance)), nullptr,
                 GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
  glDrawElementsInstanced(GL_TRIANGLES, _indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  return {1, static_cast<std::int64_t>(_indexCount / 3) * static_cast<std::int64_t>(instances.size())};
}

}  // namespace Platform
