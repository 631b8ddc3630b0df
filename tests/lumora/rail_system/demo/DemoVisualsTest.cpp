/*
 * Checks the meshes that draw a rail strip and a rail arrow, chiefly that their triangles face up
 * and so stay visible. Each test puts the renderer and the mesh component on the same object,
 * since the component writes its result into that renderer's custom mesh. The strip is rebuilt by
 * an explicit call, the arrow on activation and again as the world steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumora/rail_system/RailArrow.h"
#include "lumora/rail_system/demo/RailArrowMesh.h"
#include "lumora/rail_system/demo/RailStrip.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/lumora/rail_system/RailRig.h"

using namespace RailRig;
using Lumora::RailSystem::Demo::RailArrowMesh;
using Lumora::RailSystem::Demo::RailStrip;

namespace {
// Every triangle faces up (the renderer culls the others).
void ExpectFacingUp(const Platform::MeshData& mesh, const std::string& what) {
  // Without this a mesh with no triangles would pass, as the loop would have nothing to check.
  ASSERT_FALSE(mesh.indices.empty()) << what;
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.vertices[mesh.indices[i]];
    const Vector3 b = mesh.vertices[mesh.indices[i + 1]];
    const Vector3 c = mesh.vertices[mesh.indices[i + 2]];
    // The order of the corners decides the facing: (0, 0, 0), (0, 0, 1), (1, 0, 0) gives a cross
    // product with y = 1, and swapping the last two gives −1.
    EXPECT_GT(glm::cross(b - a, c - a).y, 0.0f) << what << ", triangle " << i / 3;
  }
}
}  // namespace

TEST(DemoVisualsTest, RailStripLiesAlongTheRailFacingUp) {
  // Inverting a rail reverses its positions but not its tangents, so a strip built from both could
  // turn its triangles over; hence both directions.
  for (bool inverted : {false, true}) {
    Platform::World world;
    Rail& rail = MakeRail(world, "bend", {{{0, 0, 0}, {1, 0, 0}, 4.0f}, {{8, 0, 8}, {0, 0, 1}, 4.0f}});
    rail.SetInverted(inverted);
    rail.transform().SetPosition({0, 0, 0});
    auto& renderer = rail.gameObject().AddComponent<Platform::MeshRenderer>();
    auto& strip = rail.gameObject().AddComponent<RailStrip>();
    strip.width = 0.6f;
    strip.Rebuild();
    const Platform::MeshData& mesh = renderer.customMesh();
    ExpectFacingUp(mesh, inverted ? "inverted" : "forward");
    // Each pair of vertices straddles the path, width apart.
    for (std::size_t v = 0; v + 1 < mesh.vertices.size(); v += 2) {
      EXPECT_NEAR(glm::distance(mesh.vertices[v], mesh.vertices[v + 1]), 0.6f, 1e-4f);
    }
    // The strip floats 0.02 above the path. Position 0 is the last point when the rail is
    // inverted, so the strip must follow the same order.
    EXPECT_NEAR(glm::distance(0.5f * (mesh.vertices[0] + mesh.vertices[1]), rail.GetPosition(0) + Vector3(0, 0.02f, 0)),
                0.0f, 1e-4f);
  }
}

TEST(DemoVisualsTest, ArrowMeshIsBoundToTheBonesAndFacesUp) {
  Platform::World world;
  Platform::GameObject& object = world.CreateGameObject("Arrow");
  // Kept inactive until bones and components are in place, because the mesh binds to the arrow's
  // points when the object wakes.
  object.SetActive(false);
  auto& renderer = object.AddComponent<Platform::SkinnedMeshRenderer>();
  auto& arrow = object.AddComponent<RailArrow>();
  for (int i = 0; i < 4; ++i) {
    Platform::GameObject& bone = world.CreateGameObject("Bone" + std::to_string(i), &object.transform());
    bone.transform().SetLocalPosition({0, 0, -0.5f * static_cast<float>(i)});
    arrow.points.emplace_back(bone.transform());
    arrow.pointTimeOffset.push_back(0.2f);
  }
  object.AddComponent<RailArrowMesh>();
  object.SetActive(true);
  EXPECT_EQ(renderer.bones.size(), 4u);
  ExpectFacingUp(renderer.customMesh(), "bound");
  // The tip leads the first bone; moving that bone carries the tip along.
  const Vector3 tip = renderer.customMesh().vertices.back();
  EXPECT_GT(tip.z, 0.5f);
  // Moves one bone out of four, which shears the mesh: the last vertex, the tip, must shift by the
  // full 3 units and no triangle may turn over.
  arrow.points[0]->SetPosition({3, 0, 0});
  world.Step(1.0 / 60);
  EXPECT_NEAR(renderer.customMesh().vertices.back().x, tip.x + 3.0f, 1e-4f);
  ExpectFacingUp(renderer.customMesh(), "moved");
}
