#include "game/tutorial/MeshArrowGenerator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Tutorial {

namespace {
const Platform::ComponentRegistration<MeshArrowGenerator> registration("MeshArrowGenerator");

// One chevron in a pattern repeat: across s (−0.5 … 0.5) and along t (0 … 1),
// two arms meeting at the tip towards +t.
constexpr float CHEVRON_HALF_WIDTH = 0.4f;
constexpr float CHEVRON_TAIL = 0.2f;       // t where the arms start
constexpr float CHEVRON_TIP = 0.6f;        // t of the inner tip
constexpr float CHEVRON_THICKNESS = 0.22f;  // along t

struct Pattern {
  std::vector<Platform::Vector3> vertices;
  std::vector<std::uint32_t> indices;

  // A quad whose triangles face +y, whatever order its corners come in.
  void AddQuad(Platform::Vector3 a, Platform::Vector3 b, Platform::Vector3 c, Platform::Vector3 d) {
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    const Platform::Vector3 normal = glm::cross(b - a, c - a);
    if (normal.y >= 0.0f) {
      indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    } else {
      indices.insert(indices.end(), {first, first + 2, first + 1, first, first + 3, first + 2});
    }
  }
};

}  // namespace

void MeshArrowGenerator::Describe(Platform::ComponentFields<MeshArrowGenerator>& fields) {
  fields.Field("height", &MeshArrowGenerator::height);
}

void MeshArrowGenerator::Awake() {
  _meshRenderer = GetComponent<Platform::MeshRenderer>();
  _vertices = {{0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {-0.5f, 0.0f, 1.0f}, {0.5f, 0.0f, 1.0f}};
  _uv = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  _triangles = {0, 1, 2, 0, 2, 3};
  if (!_meshRenderer) {
    Platform::Log::ComponentError(*this, "The strip is not drawn", "add a MeshRenderer to its object");
    return;
  }
  UploadPattern(transform().localScale().z);
  _meshRenderer->SetEnabled(false);
  _enabled = false;
}

void MeshArrowGenerator::SetVisibility(bool on) {
  if (on == _enabled) return;
  if (_meshRenderer) _meshRenderer->SetEnabled(on);
  _enabled = on;
}

void MeshArrowGenerator::SetPoints(Platform::Vector3 source, Platform::Vector3 destination) {
  const Platform::Vector3 from{source.x, height, source.z};
  const Platform::Vector3 to{destination.x, height, destination.z};
  transform().SetPositionAndRotation(from, Platform::Math::LookRotation(to - from));
  UpdateMesh(glm::length(to - from));
}

void MeshArrowGenerator::UpdateMesh(float length) {
  transform().SetLocalScale({WIDTH, 1.0f, length});
  _uv[0] = {1.0f - length, 1.0f};
  _uv[1] = {1.0f - length, 0.0f};
  UploadPattern(length);
}

void MeshArrowGenerator::UploadPattern(float length) {
  if (!_meshRenderer) return;
  Pattern pattern;
  if (length > 0.0f) {
    // u runs from 1 − length at the source (z = 0) to 1 at the destination
    // (z = 1); each whole unit of u is one repeat. Repeats cut off at the
    // source show no chevron.
    const float uStart = 1.0f - length;
    const auto point = [&](float s, float u) { return Platform::Vector3{s, 0.0f, (u - uStart) / length}; };
    for (float repeat = std::floor(uStart); repeat < 1.0f; repeat += 1.0f) {
      if (repeat + CHEVRON_TAIL < uStart) continue;
      const float tail = repeat + CHEVRON_TAIL;
      const float tip = repeat + CHEVRON_TIP;
      const float w = CHEVRON_HALF_WIDTH;
      const float t = CHEVRON_THICKNESS;
      pattern.AddQuad(point(-w, tail), point(0.0f, tip), point(0.0f, tip + t), point(-w, tail + t));
      pattern.AddQuad(point(w, tail), point(w, tail + t), point(0.0f, tip + t), point(0.0f, tip));
    }
  }
  _meshRenderer->SetCustomMesh(std::move(pattern.vertices), {}, std::move(pattern.indices));
}

}  // namespace GAME::Tutorial
