/*
 * Checks that a skinned mesh follows its bones. The fixture binds a strip to three bones; the
 * tests then move bones or the renderer, step the world and read the result from customMesh(),
 * whose vertices are in the renderer's own space. Skinning happens in Step, so the tests step
 * between a move and a look at the mesh.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/World.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/ExpectNear.h"

using namespace Platform;

namespace {

// A strip of two quads along +z over three bones at z = 0, 1, 2; the middle
// row is shared half and half by bones 0 and 2, the ends follow one bone.
class SkinnedMeshRendererTest : public ::testing::Test {
 protected:
  // The bones are placed and listed before Bind, which checks the indices of the weights against
  // them and takes their pose as the one where the mesh has its given shape.
  SkinnedMeshRendererTest() {
    for (int i = 0; i < 3; ++i) {
      Transform& bone = world.CreateGameObject("bone" + std::to_string(i)).transform();
      bone.SetPosition({0, 0, static_cast<float>(i)});
      bones.push_back(&bone);
      renderer.bones.emplace_back(bone);
    }
    MeshData mesh;
    mesh.vertices = {{-1, 0, 0}, {1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, {-1, 0, 2}, {1, 0, 2}};
    mesh.indices = {0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5};
    using W = SkinnedMeshRenderer::BoneWeight;
    // Each vertex gets two bone indices and then their two weights. No weight names bone 1, so
    // moving it would leave the strip alone.
    renderer.Bind(mesh, {W{0, 0, 1, 0}, W{0, 0, 1, 0}, W{0, 2, 0.5f, 0.5f}, W{0, 2, 0.5f, 0.5f}, W{2, 2, 1, 0},
                         W{2, 2, 1, 0}});
  }

  World world;
  SkinnedMeshRenderer& renderer = world.CreateGameObject("strip").AddComponent<SkinnedMeshRenderer>();
  std::vector<Transform*> bones;
};

}  // namespace

TEST_F(SkinnedMeshRendererTest, BoundMeshShowsAsItWasGiven) {
  EXPECT_EQ(renderer.mesh, MeshRenderer::Mesh::Custom);
  ASSERT_EQ(renderer.customMesh().vertices.size(), 6u);
  ExpectNear(renderer.customMesh().vertices[5], {1, 0, 2});
  ExpectNear(renderer.customMesh().normals[0], {0, 1, 0}, "normals filled in");
}

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesByWeight) {
  bones[2]->SetPosition({0, 0, 4});               // the far end moves on by 2
  bones[0]->SetRotation(Math::Euler(0, 90, 0));   // the near end turns a quarter
  world.Step(1.0 / 60);
  const std::vector<Vector3>& vertices = renderer.customMesh().vertices;
  ExpectNear(vertices[4], {-1, 0, 4}, "end follows bone 2");
  ExpectNear(vertices[0], {0, 0, 1}, "(−1, 0, 0) turned about bone 0");
  ExpectNear(vertices[1], {0, 0, -1}, "(1, 0, 0) turned about bone 0");
  // The shared row: half of where bone 0's turn takes (−1, 0, 1), half of where bone 2's move does.
  const Vector3 turned = Math::Euler(0, 90, 0) * Vector3(-1, 0, 1);
  // Here turned is (1, 0, 1), so the blend with (-1, 0, 3) puts the vertex at (0, 0, 2).
  ExpectNear(vertices[2], 0.5f * turned + 0.5f * Vector3(-1, 0, 3), "shared row");
  ExpectNear(renderer.customMesh().normals[0], {0, 1, 0}, "a turn about up keeps the normal");
}

TEST_F(SkinnedMeshRendererTest, MovingTheRendererKeepsTheVerticesWithTheBones) {
  const std::uint64_t before = renderer.customMeshVersion();
  world.Step(1.0 / 60);
  EXPECT_EQ(renderer.customMeshVersion(), before + 1) << "first frame skins";
  world.Step(1.0 / 60);
  EXPECT_EQ(renderer.customMeshVersion(), before + 1) << "nothing moved: no new mesh";
  renderer.transform().SetPosition({10, 0, 0});
  world.Step(1.0 / 60);
  // The vertex is still at (1, 0, 2) in the world; seen from a renderer at x = 10 that is (1 - 10,
  // 0, 2).
  ExpectNear(renderer.customMesh().vertices[5], {-9, 0, 2}, "bones stayed in the world");
}

TEST_F(SkinnedMeshRendererTest, BrokenBindingsAreRefusedAndTheOldOneKept) {
  using W = SkinnedMeshRenderer::BoneWeight;
  MeshData triangle{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {}, {0, 1, 2}};
  EXPECT_THROW(renderer.Bind(triangle, {W{}, W{}}), std::invalid_argument) << "a weight per vertex";
  EXPECT_THROW(renderer.Bind(triangle, {W{}, W{}, W{3, 0, 1, 0}}), std::invalid_argument) << "bone index";
  // One weight for one vertex passes the count check, which leaves the indices 1 and 2 as the
  // fault.
  MeshData broken{{{0, 0, 0}}, {}, {0, 1, 2}};
  EXPECT_THROW(renderer.Bind(broken, {W{}}), std::invalid_argument) << "index beyond the vertices";
  EXPECT_EQ(renderer.customMesh().vertices.size(), 6u);
  // The fixture's bones[1] is a raw pointer to the destroyed object and must not be used after
  // this. The renderer's own list still has an entry for that bone, and this is what makes the
  // last Bind throw.
  world.Destroy(bones[1]->gameObject());
  world.Step(1.0 / 60);
  EXPECT_THROW(renderer.Bind(triangle, {W{}, W{}, W{}}), std::invalid_argument) << "a bone that is gone";
}
