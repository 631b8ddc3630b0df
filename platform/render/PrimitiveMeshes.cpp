#include "platform/render/PrimitiveMeshes.h"

#include <cmath>

namespace Platform::PrimitiveMeshes {

namespace {

constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole of a sphere

class Builder {
 public:
  std::uint32_t Vertex(Vector3 position, Vector3 normal) {
    _mesh.vertices.push_back(position);
    _mesh.normals.push_back(glm::normalize(normal));
    return static_cast<std::uint32_t>(_mesh.vertices.size() - 1);
  }
  // Adds the triangle facing the way its vertex normals point, whatever the
  // order given, so each generator only has to get the normals right.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const std::vector<Vector3>& v = _mesh.vertices;
    const std::vector<Vector3>& n = _mesh.normals;
    const Vector3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
    if (glm::dot(face, n[a] + n[b] + n[c]) < 0.0f) std::swap(b, c);
    _mesh.indices.insert(_mesh.indices.end(), {a, b, c});
  }
  void QuadFace(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  MeshData Take() { return std::move(_mesh); }

 private:
  MeshData _mesh;
};

Vector3 Around(float angle, float radius, float y) { return {std::cos(angle) * radius, y, std::sin(angle) * radius}; }
float SegmentAngle(int segment) { return 2.0f * Math::Pi * static_cast<float>(segment) / kSegments; }

MeshData Box() {
  Builder builder;
  const Vector3 axes[3] = {Math::Right, Math::Up, Math::Forward};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      const Vector3 normal = axes[axis] * sign;
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f;
      const Vector3 v = axes[(axis + 2) % 3] * 0.5f;
      const Vector3 center = normal * 0.5f;
      builder.QuadFace(builder.Vertex(center - u - v, normal), builder.Vertex(center + u - v, normal),
                       builder.Vertex(center + u + v, normal), builder.Vertex(center - u + v, normal));
    }
  }
  return builder.Take();
}

MeshData Quad() {
  Builder builder;
  builder.QuadFace(builder.Vertex({-0.5f, 0.0f, -0.5f}, Math::Up), builder.Vertex({0.5f, 0.0f, -0.5f}, Math::Up),
                   builder.Vertex({0.5f, 0.0f, 0.5f}, Math::Up), builder.Vertex({-0.5f, 0.0f, 0.5f}, Math::Up));
  return builder.Take();
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (−1).
void Cap(Builder& builder, float y, float facing) {
  const Vector3 normal{0.0f, facing, 0.0f};
  const std::uint32_t center = builder.Vertex({0.0f, y, 0.0f}, normal);
  std::uint32_t previous = builder.Vertex(Around(0.0f, 0.5f, y), normal);
  for (int s = 1; s <= kSegments; ++s) {
    const std::uint32_t next = builder.Vertex(Around(SegmentAngle(s), 0.5f, y), normal);
    builder.Triangle(center, previous, next);
    previous = next;
  }
}

MeshData Cylinder() {
  Builder builder;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = SegmentAngle(s);
    const float a1 = SegmentAngle(s + 1);
    builder.QuadFace(builder.Vertex(Around(a0, 0.5f, -0.5f), Around(a0, 1.0f, 0.0f)),
                     builder.Vertex(Around(a1, 0.5f, -0.5f), Around(a1, 1.0f, 0.0f)),
                     builder.Vertex(Around(a1, 0.5f, 0.5f), Around(a1, 1.0f, 0.0f)),
                     builder.Vertex(Around(a0, 0.5f, 0.5f), Around(a0, 1.0f, 0.0f)));
  }
  Cap(builder, 0.5f, 1.0f);
  Cap(builder, -0.5f, -1.0f);
  return builder.Take();
}

// A sphere of radius 0.5 whose upper half is lifted by stretch / 2 and lower
// half lowered by as much: a sphere for 0, a capsule's surface otherwise.
MeshData StretchedSphere(float stretch) {
  Builder builder;
  // Rings from the top pole (0) to the bottom pole (kRings); the equator is
  // doubled so each half gets its own offset.
  std::vector<std::vector<std::uint32_t>> rows;
  for (int ring = 0; ring <= kRings; ++ring) {
    const float polar = Math::Pi * static_cast<float>(ring) / kRings;
    const int copies = (ring == kRings / 2 && stretch > 0.0f) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const bool upper = ring < kRings / 2 || (ring == kRings / 2 && copy == 0);
      const float lift = (upper ? 0.5f : -0.5f) * stretch;
      std::vector<std::uint32_t> row;
      for (int s = 0; s <= kSegments; ++s) {
        const Vector3 normal = Around(SegmentAngle(s), std::sin(polar), std::cos(polar));
        row.push_back(builder.Vertex(normal * 0.5f + Vector3(0.0f, lift, 0.0f), normal));
      }
      rows.push_back(std::move(row));
    }
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    for (int s = 0; s < kSegments; ++s) {
      const std::uint32_t a = rows[r][s];
      const std::uint32_t b = rows[r][s + 1];
      const std::uint32_t c = rows[r + 1][s + 1];
      const std::uint32_t d = rows[r + 1][s];
      // Rows at a pole collapse to a point: one triangle each there.
      if (r == 0) {
        builder.Triangle(a, c, d);
      } else if (r + 2 == rows.size()) {
        builder.Triangle(a, b, c);
      } else {
        builder.QuadFace(a, b, c, d);
      }
    }
  }
  return builder.Take();
}

MeshData Cone() {
  Builder builder;
  for (int s = 0; s < kSegments; ++s) {
    const float a0 = SegmentAngle(s);
    const float a1 = SegmentAngle(s + 1);
    const float mid = 0.5f * (a0 + a1);
    // Slant normals of a cone of radius 0.5 and height 1.
    builder.Triangle(builder.Vertex(Around(a0, 0.5f, -0.5f), Around(a0, 1.0f, 0.5f)),
                     builder.Vertex(Around(a1, 0.5f, -0.5f), Around(a1, 1.0f, 0.5f)),
                     builder.Vertex({0.0f, 0.5f, 0.0f}, Around(mid, 1.0f, 0.5f)));
  }
  Cap(builder, -0.5f, -1.0f);
  return builder.Take();
}

}  // namespace

MeshData Build(MeshRenderer::Mesh kind) {
  switch (kind) {
    case MeshRenderer::Mesh::Box: return Box();
    case MeshRenderer::Mesh::Cylinder: return Cylinder();
    case MeshRenderer::Mesh::Sphere: return StretchedSphere(0.0f);
    case MeshRenderer::Mesh::Capsule: return StretchedSphere(1.0f);
    case MeshRenderer::Mesh::Quad: return Quad();
    case MeshRenderer::Mesh::Cone: return Cone();
    case MeshRenderer::Mesh::Custom: break;
  }
  return {};
}

}  // namespace Platform::PrimitiveMeshes
