/*
 * Samples the Rail on the same object at even steps of its parameter and turns the samples into a
 * flat ribbon for the MeshRenderer beside it. Each sample gives a left and a right vertex, worked
 * out in world space and then brought into this object's space, and neighbouring samples are
 * joined by two triangles. A rebuild starts from empty arrays and replaces the mesh as a whole.
 */
#include "lumora/rail_system/demo/RailStrip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "lumora/rail_system/Rail.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem::Demo {

using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailStrip> registration("RailStrip");

constexpr int kMaxSections = 4096;  // a very long rail still gets a bounded mesh
}  // namespace

void RailStrip::Describe(Platform::ComponentFields<RailStrip>& fields) {
  fields.Field("width", &RailStrip::width).Field("lift", &RailStrip::lift).Field("sampleSpacing", &RailStrip::sampleSpacing);
}

void RailStrip::Rebuild() {
  const Rail* rail = GetComponent<Rail>();
  Platform::MeshRenderer* renderer = GetComponent<Platform::MeshRenderer>();
  if (!rail || !renderer) {
    throw std::logic_error("rail strip '" + gameObject().name() + "' needs a Rail and a MeshRenderer on its object");
  }
  // With no length or no usable spacing the renderer keeps the mesh it has. The negated test also
  // catches a NaN spacing.
  if (rail->CurveLength() <= 0.0f || !(sampleSpacing > 0.0f)) return;
  // Rounded up, plus one for the closing section: length 3.2 at spacing 0.5 gives 7 steps and 8
  // sections. The minimum of 2 keeps the division by sections - 1 below valid.
  const int sections =
      std::clamp(static_cast<int>(std::ceil(rail->CurveLength() / sampleSpacing)) + 1, 2, kMaxSections);

  const Platform::Transform& here = transform();
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<std::uint32_t> indices;
  vertices.reserve(static_cast<std::size_t>(sections) * 2);
  Vector3 side = Platform::Math::Right;  // kept where the path runs straight up or down
  for (int i = 0; i < sections; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sections - 1);
    // Up cross tangent is the horizontal right of the direction of travel. It shrinks to nothing
    // on a vertical tangent, where normalising would divide by almost zero, so the last usable
    // side stays.
    const Vector3 across = glm::cross(Platform::Math::Up, rail->GetTangent(t));
    if (glm::length(across) > 1e-6f) side = glm::normalize(across);
    const Vector3 centre = rail->GetPosition(t) + Platform::Math::Up * lift;
    // An inverted rail is walked from its end: keep the strip's top facing up.
    const float handed = rail->IsInverted() ? -1.0f : 1.0f;
    vertices.push_back(here.InverseTransformPoint(centre - side * (0.5f * width * handed)));
    vertices.push_back(here.InverseTransformPoint(centre + side * (0.5f * width * handed)));
    const Vector3 up = here.InverseTransformDirection(Platform::Math::Up);
    normals.push_back(up);
    normals.push_back(up);
  }
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(sections); ++i) {
    // Vertices come in pairs per section, so the first quad is triangles 0-2-1 and 1-2-3.
    const std::uint32_t left = 2 * i;
    const std::uint32_t right = left + 1;
    const std::uint32_t nextLeft = left + 2;
    const std::uint32_t nextRight = left + 3;
    indices.insert(indices.end(), {left, nextLeft, right, right, nextLeft, nextRight});
  }
  renderer->SetCustomMesh(std::move(vertices), std::move(normals), std::move(indices));
}

}  // namespace Lumora::RailSystem::Demo
