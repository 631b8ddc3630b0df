/*
 * Builds a skinned mesh once, in Awake, from the transforms a RailArrow lists as its points. The
 * same list becomes the renderer's bones, so a vertex's bone index is also its place in that list.
 * Each bone adds a cross-section of two vertices, triangles join neighbouring sections, and one
 * more triangle forms the head. The arrays are filled locally and handed over in a single Bind at
 * the end.
 */
#include "lumora/rail_system/demo/RailArrowMesh.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "lumora/rail_system/RailArrow.h"
#include "platform/core/GameObject.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem::Demo {

using Platform::SkinnedMeshRenderer;
using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailArrowMesh> registration("RailArrowMesh");
}  // namespace

void RailArrowMesh::Describe(Platform::ComponentFields<RailArrowMesh>& fields) {
  fields.Field("width", &RailArrowMesh::width)
      .Field("headWidth", &RailArrowMesh::headWidth)
      .Field("headLength", &RailArrowMesh::headLength)
      .Field("lift", &RailArrowMesh::lift);
}

void RailArrowMesh::Awake() {
  const RailArrow* arrow = GetComponent<RailArrow>();
  SkinnedMeshRenderer* renderer = GetComponent<SkinnedMeshRenderer>();
  // A single point would give one cross-section and no strip triangle, so this is refused before
  // the renderer is changed.
  if (!arrow || !renderer || arrow->points.size() < 2) {
    throw std::logic_error("rail arrow mesh '" + gameObject().name() +
                           "' needs a RailArrow with at least two points and a SkinnedMeshRenderer on its object");
  }
  renderer->bones = arrow->points;
  const Platform::Transform& here = transform();
  std::vector<Vector3> vertices;
  std::vector<SkinnedMeshRenderer::BoneWeight> weights;
  const auto add = [&](const Platform::Transform& bone, std::int32_t index, Vector3 offset) {
    // Lift follows world up, not the bone's own up, so a tilted bone still has its vertices raised
    // vertically.
    const Vector3 world = bone.position() + bone.right() * offset.x + Platform::Math::Up * lift + bone.forward() * offset.z;
    vertices.push_back(here.InverseTransformPoint(world));
    // Full weight on one bone; the second slot repeats the index with weight 0 and adds nothing.
    weights.push_back({index, index, 1.0f, 0.0f});
  };
  // Two vertices across each bone, each moving with its own bone only.
  const auto count = static_cast<std::int32_t>(arrow->points.size());
  for (std::int32_t i = 0; i < count; ++i) {
    const Platform::Transform& bone = *arrow->points[static_cast<std::size_t>(i)];
    add(bone, i, {-0.5f * width, 0.0f, 0.0f});
    add(bone, i, {0.5f * width, 0.0f, 0.0f});
  }
  std::vector<std::uint32_t> indices;
  // The strip runs backwards from bone 0, so the next section lies behind.
  for (std::uint32_t i = 0; i + 1 < static_cast<std::uint32_t>(count); ++i) {
    // Section i owns vertices 2i and 2i + 1: for i = 1 the quad is made of triangles 4-2-5 and
    // 5-2-3.
    const std::uint32_t left = 2 * i;
    const std::uint32_t right = left + 1;
    const std::uint32_t behindLeft = left + 2;
    const std::uint32_t behindRight = left + 3;
    indices.insert(indices.end(), {behindLeft, left, behindRight, behindRight, left, right});
  }
  // The head: a triangle from the first bone's wings to the tip ahead of it.
  const Platform::Transform& front = *arrow->points.front();
  // Read before the head's vertices are added, so it is the index of the first of them: 6 for
  // three bones. Left, tip, right turns the same way as the strip's triangles.
  const auto wingLeft = static_cast<std::uint32_t>(vertices.size());
  add(front, 0, {-0.5f * headWidth, 0.0f, 0.0f});
  add(front, 0, {0.5f * headWidth, 0.0f, 0.0f});
  add(front, 0, {0.0f, 0.0f, headLength});
  indices.insert(indices.end(), {wingLeft, wingLeft + 2, wingLeft + 1});
  renderer->Bind({std::move(vertices), {}, std::move(indices)}, std::move(weights));
}

}  // namespace Lumora::RailSystem::Demo
