#include "platform/render/PrimitiveMeshes.h"

#include <algorithm>
#include <cmath>

namespace Platform::PrimitiveMeshes {

namespace {

// The levels of the round kinds, finest first. Ring counts stay even: a
// capsule splits its sphere at the equator. Segments stay multiples of 4, so
// every level reaches the documented box on both horizontal axes.
struct Tessellation {
  int segments;  // around the y axis
  int rings;     // pole to pole of a sphere
};
constexpr Tessellation kLevels[kDetailLevels] = {{24, 16}, {12, 8}, {8, 6}};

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
float SegmentAngle(int segment, int segments) { return 2.0f * Math::Pi * static_cast<float>(segment) / segments; }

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
void Cap(Builder& builder, float y, float facing, int segments) {
  const Vector3 normal{0.0f, facing, 0.0f};
  const std::uint32_t center = builder.Vertex({0.0f, y, 0.0f}, normal);
  std::uint32_t previous = builder.Vertex(Around(0.0f, 0.5f, y), normal);
  for (int s = 1; s <= segments; ++s) {
    const std::uint32_t next = builder.Vertex(Around(SegmentAngle(s, segments), 0.5f, y), normal);
    builder.Triangle(center, previous, next);
    previous = next;
  }
}

MeshData Cylinder(int segments) {
  Builder builder;
  for (int s = 0; s < segments; ++s) {
    const float a0 = SegmentAngle(s, segments);
    const float a1 = SegmentAngle(s + 1, segments);
    builder.QuadFace(builder.Vertex(Around(a0, 0.5f, -0.5f), Around(a0, 1.0f, 0.0f)),
                     builder.Vertex(Around(a1, 0.5f, -0.5f), Around(a1, 1.0f, 0.0f)),
                     builder.Vertex(Around(a1, 0.5f, 0.5f), Around(a1, 1.0f, 0.0f)),
                     builder.Vertex(Around(a0, 0.5f, 0.5f), Around(a0, 1.0f, 0.0f)));
  }
  Cap(builder, 0.5f, 1.0f, segments);
  Cap(builder, -0.5f, -1.0f, segments);
  return builder.Take();
}

// A sphere of radius 0.5 whose upper half is lifted by stretch / 2 and lower
// half lowered by as much: a sphere for 0, a capsule's surface otherwise.
MeshData StretchedSphere(float stretch, Tessellation tessellation) {
  const auto [segments, rings] = tessellation;
  Builder builder;
  // Rings from the top pole (0) to the bottom pole (rings); the equator is
  // doubled so each half gets its own offset.
  std::vector<std::vector<std::uint32_t>> rows;
  for (int ring = 0; ring <= rings; ++ring) {
    const float polar = Math::Pi * static_cast<float>(ring) / rings;
    const int copies = (ring == rings / 2 && stretch > 0.0f) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const bool upper = ring < rings / 2 || (ring == rings / 2 && copy == 0);
      const float lift = (upper ? 0.5f : -0.5f) * stretch;
      std::vector<std::uint32_t> row;
      for (int s = 0; s <= segments; ++s) {
        const Vector3 normal = Around(SegmentAngle(s, segments), std::sin(polar), std::cos(polar));
        row.push_back(builder.Vertex(normal * 0.5f + Vector3(0.0f, lift, 0.0f), normal));
      }
      rows.push_back(std::move(row));
    }
  }
  for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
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

MeshData Cone(int segments) {
  Builder builder;
  for (int s = 0; s < segments; ++s) {
    const float a0 = SegmentAngle(s, segments);
    const float a1 = SegmentAngle(s + 1, segments);
    const float mid = 0.5f * (a0 + a1);
    // Slant normals of a cone of radius 0.5 and height 1.
    builder.Triangle(builder.Vertex(Around(a0, 0.5f, -0.5f), Around(a0, 1.0f, 0.5f)),
                     builder.Vertex(Around(a1, 0.5f, -0.5f), Around(a1, 1.0f, 0.5f)),
                     builder.Vertex({0.0f, 0.5f, 0.0f}, Around(mid, 1.0f, 0.5f)));
  }
  Cap(builder, -0.5f, -1.0f, segments);
  return builder.Take();
}

bool IsRound(MeshRenderer::Mesh kind) {
  return kind == MeshRenderer::Mesh::Cylinder || kind == MeshRenderer::Mesh::Sphere ||
         kind == MeshRenderer::Mesh::Capsule || kind == MeshRenderer::Mesh::Cone;
}

}  // namespace

int DetailLevels(MeshRenderer::Mesh kind) { return IsRound(kind) ? kDetailLevels : 1; }

MeshData Build(MeshRenderer::Mesh kind, int level) {
  const Tessellation tessellation = kLevels[std::clamp(level, 0, DetailLevels(kind) - 1)];
  switch (kind) {
    case MeshRenderer::Mesh::Box: return Box();
    case MeshRenderer::Mesh::Cylinder: return Cylinder(tessellation.segments);
    case MeshRenderer::Mesh::Sphere: return StretchedSphere(0.0f, tessellation);
    case MeshRenderer::Mesh::Capsule: return StretchedSphere(1.0f, tessellation);
    case MeshRenderer::Mesh::Quad: return Quad();
    case MeshRenderer::Mesh::Cone: return Cone(tessellation.segments);
    case MeshRenderer::Mesh::Custom: break;
  }
  return {};
}

float OutlineError(int level, float screenRadius) {
  const int segments = kLevels[std::clamp(level, 0, kDetailLevels - 1)].segments;
  // A regular polygon inscribed in the circle misses it most halfway along an edge.
  return screenRadius * (1.0f - std::cos(Math::Pi / static_cast<float>(segments)));
}

int LevelFor(MeshRenderer::Mesh kind, float screenRadius) {
  for (int level = DetailLevels(kind) - 1; level > 0; --level) {
    if (OutlineError(level, screenRadius) <= kMostOutlineError) return level;
  }
  return 0;
}

}  // namespace Platform::PrimitiveMeshes
