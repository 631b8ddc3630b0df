/*
 * Checks and stores procedural meshes, and works out the boxes that tell where a renderer's mesh
 * stands. SetCustomMesh replaces the mesh, its bounds and its version together. localBounds picks
 * the box for the current mesh kind, worldCorners carries that box's corners through the object's
 * matrix, and worldBounds and ShownCorners both build on those corners.
 */
#include "platform/render/MeshRenderer.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<MeshRenderer> registration("MeshRenderer");

std::vector<Vector3> SmoothNormals(const std::vector<Vector3>& vertices, const std::vector<std::uint32_t>& indices) {
  std::vector<Vector3> normals(vertices.size(), Vector3(0.0f));
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const Vector3 a = vertices[indices[i]];
    const Vector3 b = vertices[indices[i + 1]];
    const Vector3 c = vertices[indices[i + 2]];
    // The cross product is twice as long as the triangle's area, so adding it unnormalized lets
    // larger triangles weigh more at a shared vertex.
    const Vector3 areaWeighted = glm::cross(b - a, c - a);
    for (std::size_t k = 0; k < 3; ++k) normals[indices[i + k]] += areaWeighted;
  }
  // The sum is zero for a vertex that no triangle uses or whose faces cancel out, where a plain
  // normalize would divide by zero.
  for (Vector3& normal : normals) normal = Math::NormalizedOrZero(normal);
  return normals;
}
}  // namespace

}  // namespace Platform

template <>
struct Platform::EnumTable<Platform::MeshRenderer::Mesh> {
  using M = Platform::MeshRenderer::Mesh;
  static constexpr std::array<EnumEntry<M>, 7> entries{{{M::Box, "Box"},
                                                        {M::Cylinder, "Cylinder"},
                                                        {M::Sphere, "Sphere"},
                                                        {M::Capsule, "Capsule"},
                                                        {M::Quad, "Quad"},
                                                        {M::Cone, "Cone"},
                                                        {M::Custom, "Custom"}}};
};

namespace Platform {

void MeshRenderer::Describe(ComponentFields<MeshRenderer>& fields) {
  fields.Field("mesh", &MeshRenderer::mesh)
      .Field("color", &MeshRenderer::color)
      .Field("castShadow", &MeshRenderer::castShadow);
}

void MeshRenderer::SetCustomMesh(std::vector<Vector3> vertices, std::vector<Vector3> normals,
                                 std::vector<std::uint32_t> indices) {
  if (indices.size() % 3 != 0) {
    throw std::invalid_argument("custom mesh: " + std::to_string(indices.size()) + " indices is not whole triangles");
  }
  // This has to run before SmoothNormals, which looks up vertices by index without a range check.
  // No member is written until every check has passed, so a throw leaves the old mesh whole.
  for (std::uint32_t index : indices) {
    if (index >= vertices.size()) {
      throw std::invalid_argument("custom mesh: index " + std::to_string(index) + " beyond " +
                                  std::to_string(vertices.size()) + " vertices");
    }
  }
  if (normals.empty()) {
    normals = SmoothNormals(vertices, indices);
  } else if (normals.size() != vertices.size()) {
    throw std::invalid_argument("custom mesh: " + std::to_string(normals.size()) + " normals for " +
                                std::to_string(vertices.size()) + " vertices");
  }
  // Starting from the first vertex rather than a default box keeps the origin out: vertices with x
  // from 4 to 6 give min.x = 4. It must happen before the vertices are moved away below.
  _customBounds = vertices.empty() ? Bounds{} : Bounds{vertices.front(), vertices.front()};
  for (const Vector3& vertex : vertices) _customBounds = _customBounds.Union({vertex, vertex});
  _customMesh = MeshData{std::move(vertices), std::move(normals), std::move(indices)};
  ++_customMeshVersion;
  mesh = Mesh::Custom;
}

Bounds MeshRenderer::localBounds() const {
  switch (mesh) {
    case Mesh::Capsule: return {{-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}};
    case Mesh::Quad: return {{-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}};
    case Mesh::Custom: return _customBounds;
    // Box, Cylinder, Sphere and Cone all fit the unit cube.
    default: return {Vector3(-0.5f), Vector3(0.5f)};
  }
}

// Boxes the turned corners along the world axes, so the result can be larger than the mesh: a unit
// Box turned 45° about y comes out about 1.41 wide in x and z.
Bounds MeshRenderer::worldBounds() const {
  const std::array<Vector3, 8> corners = worldCorners();
  Bounds world{corners[0], corners[0]};
  for (const Vector3& corner : corners) world = world.Union({corner, corner});
  return world;
}

std::array<Vector3, 8> MeshRenderer::worldCorners() const {
  const Bounds local = localBounds();
  const Matrix4& toWorld = transform().localToWorldMatrix();
  std::array<Vector3, 8> corners;
  for (std::size_t corner = 0; corner < corners.size(); ++corner) {
    // Each bit of corner picks max or min on one axis: corner 5 (binary 101) takes max.x, min.y,
    // max.z.
    const Vector3 point{(corner & 1) ? local.max.x : local.min.x, (corner & 2) ? local.max.y : local.min.y,
                        (corner & 4) ? local.max.z : local.min.z};
    corners[corner] = Vector3(toWorld * Vector4(point, 1.0f));
  }
  return corners;
}

std::vector<Vector3> MeshRenderer::ShownCorners(const GameObject& object) {
  std::vector<Vector3> points;
  for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
    if (!renderer->enabled() || renderer->color.a <= 0.0f) continue;
    const std::array<Vector3, 8> corners = renderer->worldCorners();
    points.insert(points.end(), corners.begin(), corners.end());
  }
  // Empty when nothing at or below the object shows.
  return points;
}

}  // namespace Platform
