/*
 * Checks the meshes that PrimitiveMeshes::Build returns by measuring their vertices and triangles
 * instead of comparing them with stored data. The first test takes each listed shape at the
 * default level and checks its extent and the winding of its triangles. The second goes through
 * the detail levels of the round shapes and then checks which level LevelFor picks for a radius on
 * screen. Failure messages name a shape by its enum number.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/PrimitiveMeshes.h"

using namespace Platform;

// The renderer culls back faces and sizes meshes by the object's scale, so
// every built-in mesh must face outwards and fill exactly its documented box.
TEST(PrimitiveMeshesTest, EveryBuiltInMeshFacesOutwardsAndHasItsDocumentedSize) {
  struct Case {
    MeshRenderer::Mesh kind;
    Vector3 min;
    Vector3 max;
  };
  const std::vector<Case> cases = {
      {MeshRenderer::Mesh::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshRenderer::Mesh::Cylinder, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshRenderer::Mesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {MeshRenderer::Mesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
      {MeshRenderer::Mesh::Quad, {-0.5f, 0.0f, -0.5f}, {0.5f, 0.0f, 0.5f}},
      {MeshRenderer::Mesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
  };
  for (const Case& c : cases) {
    const MeshData mesh = PrimitiveMeshes::Build(c.kind);
    const auto name = static_cast<int>(c.kind);
    // An empty mesh would leave the triangle loop below with nothing to check, so the test stops
    // here.
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.normals.size(), mesh.vertices.size()) << name;
    // The box starts inside out, so the first vertex sets both of its corners.
    Vector3 low(1e9f);
    Vector3 high(-1e9f);
    for (const Vector3& v : mesh.vertices) {
      low = glm::min(low, v);
      high = glm::max(high, v);
    }
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(low[axis], c.min[axis], 1e-5f) << name << " axis " << axis;
      EXPECT_NEAR(high[axis], c.max[axis], 1e-5f) << name << " axis " << axis;
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.vertices[mesh.indices[i]];
      const Vector3 b = mesh.vertices[mesh.indices[i + 1]];
      const Vector3 c3 = mesh.vertices[mesh.indices[i + 2]];
      // The order of the three corners decides which way this normal points; swapping two of them
      // would turn it round.
      const Vector3 front = glm::cross(b - a, c3 - a);
      if (glm::length(front) < 1e-9f) continue;  // a sliver at a pole
      // All shapes are convex around the origin (the quad faces up).
      const Vector3 outwards = c.kind == MeshRenderer::Mesh::Quad ? Vector3(0, 1, 0) : (a + b + c3) / 3.0f;
      EXPECT_GT(glm::dot(front, outwards), 0.0f) << name << " triangle " << i / 3;
    }
  }
}

// Coarser levels must be cheaper, keep the documented size, and be
// chosen only where their facets stay under a pixel on screen.
TEST(PrimitiveMeshesTest, CoarserLevelsCostLessKeepTheSizeAndHideTheirFacets) {
  for (const auto kind : {MeshRenderer::Mesh::Cylinder, MeshRenderer::Mesh::Sphere, MeshRenderer::Mesh::Capsule,
                          MeshRenderer::Mesh::Cone}) {
    const auto name = static_cast<int>(kind);
    ASSERT_EQ(PrimitiveMeshes::DetailLevels(kind), PrimitiveMeshes::kDetailLevels) << name;
    // Triangle count of the level before, first read at level 1.
    std::size_t finer = 0;
    for (int level = 0; level < PrimitiveMeshes::kDetailLevels; ++level) {
      const MeshData mesh = PrimitiveMeshes::Build(kind, level);
      const std::size_t triangles = mesh.indices.size() / 3;
      if (level > 0) {
        EXPECT_LT(triangles, finer) << name << " level " << level;
      }
      finer = triangles;
      float widest = 0.0f;
      // Measures the reach along x and z only, so a coarse ring must still have a corner on one of
      // these axes; corners 0.5 from the middle but off both axes would fall short.
      for (const Vector3& v : mesh.vertices) widest = std::max({widest, std::abs(v.x), std::abs(v.z)});
      EXPECT_NEAR(widest, 0.5f, 1e-5f) << name << " level " << level;
    }
    for (const float radius : {1.0f, 5.0f, 12.0f, 30.0f, 80.0f}) {
      const int level = PrimitiveMeshes::LevelFor(kind, radius);
      EXPECT_LE(PrimitiveMeshes::OutlineError(level, radius), PrimitiveMeshes::kMostOutlineError) << radius;
    }
    // Picking a fine level for every size could also satisfy the error limit above, so both ends
    // of the range are pinned.
    EXPECT_EQ(PrimitiveMeshes::LevelFor(kind, 2.0f), PrimitiveMeshes::kDetailLevels - 1) << "a speck: the coarsest";
    EXPECT_EQ(PrimitiveMeshes::LevelFor(kind, 200.0f), 0) << "close up: the finest";
  }
  // Shapes with flat sides have nothing to coarsen: the box has a single level, and even a tiny
  // quad uses level 0.
  EXPECT_EQ(PrimitiveMeshes::DetailLevels(MeshRenderer::Mesh::Box), 1);
  EXPECT_EQ(PrimitiveMeshes::LevelFor(MeshRenderer::Mesh::Quad, 2.0f), 0);
}
