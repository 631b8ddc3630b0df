/*
 * Checks how a mesh renderer gets its look, from a scene file or from a mesh handed to
 * SetCustomMesh, and that a refused mesh leaves the old one in place. customMeshVersion is the
 * witness: it rises with an accepted mesh and stays put after a refused one.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

TEST(MeshRendererTest, SceneFilesSetMeshColourAndShadow) {
  TempFolder folder;
  const auto scene = folder.Write("scene.json", R"({ "objects": [
      { "id": "a", "components": [ { "type": "MeshRenderer", "mesh": "Capsule", "color": "#2f6fff", "castShadow": true } ] },
      { "id": "b", "components": [ { "type": "MeshRenderer" } ] } ] })");
  World world;
  world.LoadScene(scene);
  const std::vector<MeshRenderer*> renderers = world.FindObjectsOfType<MeshRenderer>();
  ASSERT_EQ(renderers.size(), 2u);
  // The checks by index rely on the search returning the renderers in scene order. Object "b"
  // gives nothing but the type, so it shows the defaults, a box without a shadow.
  EXPECT_EQ(renderers[0]->mesh, MeshRenderer::Mesh::Capsule);
  EXPECT_NEAR(renderers[0]->color.b, 1.0f, 1e-6f);
  EXPECT_NEAR(renderers[0]->color.r, 0x2f / 255.0f, 1e-6f);
  EXPECT_TRUE(renderers[0]->castShadow);
  EXPECT_EQ(renderers[1]->mesh, MeshRenderer::Mesh::Box);
  EXPECT_FALSE(renderers[1]->castShadow);
}

TEST(MeshRendererTest, CustomMeshWithoutNormalsGetsOutwardNormals) {
  World world;
  auto& renderer = world.CreateGameObject("Arrow").AddComponent<MeshRenderer>();
  // One triangle in the x/z plane whose front faces up.
  renderer.SetCustomMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {}, {0, 1, 2});
  EXPECT_EQ(renderer.mesh, MeshRenderer::Mesh::Custom);
  EXPECT_EQ(renderer.customMeshVersion(), 1u);
  // The normal follows from the winding: (0, 0, 1) cross (1, 0, 0) is (0, 1, 0), so the order 0,
  // 1, 2 faces up.
  for (const Vector3& normal : renderer.customMesh().normals) {
    EXPECT_NEAR(normal.y, 1.0f, 1e-6f);
  }
}

TEST(MeshRendererTest, BrokenCustomMeshesAreRefusedAndTheOldOneKept) {
  struct Case {
    const char* what;
    std::vector<Vector3> normals;
    std::vector<std::uint32_t> indices;
  };
  // Each case breaks one rule and keeps the others: two indices make no triangle, index 3 has no
  // vertex among 0 to 2, and one normal cannot serve three vertices. An empty list of normals is
  // allowed.
  const std::vector<Case> cases = {
      {"not whole triangles", {}, {0, 1}},
      {"index beyond the vertices", {}, {0, 1, 3}},
      {"normal count differs", {{0, 1, 0}}, {0, 1, 2}},
  };
  World world;
  auto& renderer = world.CreateGameObject("Arrow").AddComponent<MeshRenderer>();
  renderer.SetCustomMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {}, {0, 1, 2});
  for (const Case& c : cases) {
    EXPECT_THROW(renderer.SetCustomMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, c.normals, c.indices), std::invalid_argument)
        << c.what;
    EXPECT_EQ(renderer.customMesh().indices.size(), 3u) << c.what;
    EXPECT_EQ(renderer.customMeshVersion(), 1u) << c.what;
  }
}
