#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Log.h"
#include "tests/platform/navigation/NavigationRig.h"

using namespace Platform;

namespace {

class NavMeshTest : public NavigationRig {
 protected:
  static float Length(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }
  // Whether the polyline passes within the box [min, max] in x/z, sampled every 5 cm.
  static bool Crosses(const std::vector<Vector3>& corners, Vector2 min, Vector2 max) {
    for (std::size_t i = 1; i < corners.size(); ++i) {
      const int samples = static_cast<int>(glm::distance(corners[i - 1], corners[i]) / 0.05f) + 1;
      for (int s = 0; s <= samples; ++s) {
        const Vector3 p = Math::Lerp(corners[i - 1], corners[i], static_cast<float>(s) / static_cast<float>(samples));
        if (p.x > min.x && p.x < max.x && p.z > min.y && p.z < max.y) return true;
      }
    }
    return false;
  }
};

}  // namespace

TEST_F(NavMeshTest, AFloorWithAnObstacleGivesAPathAroundIt) {
  Floor(0, 0, 20, 10);
  Obstacle(0, 0, 2, 6);  // a wall across the straight way, x −1 … 1, z −3 … 3
  navigation().Build();
  ASSERT_EQ(navigation().levelCount(), 1);
  EXPECT_GT(navigation().polygonCount(0), 0);
  EXPECT_NEAR(navigation().levelHeight(0), 0.0f, 1e-6f);

  std::vector<Vector3> corners;
  ASSERT_TRUE(navigation().FindPath(Vector3(-6, 0, 0), Vector3(6, 0, 0), corners));
  ASSERT_GE(corners.size(), 3u) << "a straight line would cross the wall";
  EXPECT_NEAR(glm::distance(corners.front(), Vector3(-6, 0, 0)), 0.0f, 0.01f);
  EXPECT_NEAR(glm::distance(corners.back(), Vector3(6, 0, 0)), 0.0f, 0.01f);
  // The way keeps the agent radius (0.4) from the wall, give or take a cell.
  EXPECT_FALSE(Crosses(corners, Vector2(-1.2f, -3.2f), Vector2(1.2f, 3.2f)));
  EXPECT_GT(Length(corners), 12.0f + 2.0f);
  for (const Vector3& corner : corners) EXPECT_NEAR(corner.y, 0.0f, 0.02f) << "on the floor, not a cell above it";
}

TEST_F(NavMeshTest, NearestPointSnapsOntoTheFloorBesideObstaclesAndNotTooFar) {
  Floor(0, 0, 10, 10);   // x, z −5 … 5
  Obstacle(2, 2, 2, 2);  // x, z 1 … 3, top at y = 2
  navigation().Build();
  struct Case {
    const char* what;
    Vector3 point;
    std::optional<Vector3> expected;  // none: nothing that near
    float tolerance;
  };
  const Case cases[] = {
      {"above the floor", Vector3(-2, 1.5f, -2), Vector3(-2, 0, -2), 0.02f},
      {"beyond the edge", Vector3(-6, 0, 0), Vector3(-4.6f, 0, 0), 0.25f},
      {"on the obstacle's top: beside it, not on it", Vector3(2, 2, 1.2f), Vector3(2, 0, 0.6f), 0.25f},
      {"far beyond the edge", Vector3(-9, 0, 0), std::nullopt, 0.0f},
      {"far below", Vector3(0, -3, 0), std::nullopt, 0.0f},
  };
  for (const Case& c : cases) {
    const std::optional<Vector3> found = navigation().FindNearestPoint(c.point);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.what;
    if (found) {
      EXPECT_LE(glm::distance(*found, *c.expected), c.tolerance) << c.what;
    }
  }
}

TEST_F(NavMeshTest, TwoFloorLevelsGetAMeshEachEvenWithStairsBetween) {
  Floor(0, 0, 20, 20);          // ground floor, top y = 0
  Floor(4, 4, 10, 10, 4.0f);    // an upper floor over part of it, top y = 4, underside at 3
  // Stairs: a ramp from the ground up to the upper floor's edge.
  BoxCollider& ramp = Box("Stairs", Vector3(-4.5f, 2.0f, 4), Vector3(9.5f, 0.2f, 3), true);
  ramp.transform().SetRotation(Math::Euler(0, 0, 24.0f));
  navigation().Build();
  ASSERT_EQ(navigation().levelCount(), 2);
  EXPECT_NEAR(navigation().levelHeight(0), 0.0f, 1e-6f);
  EXPECT_NEAR(navigation().levelHeight(1), 4.0f, 1e-6f);
  EXPECT_GT(navigation().polygonCount(1), 0);

  // Points go to the level at their height, under the upper floor too.
  EXPECT_NEAR(navigation().FindNearestPoint(Vector3(4, 4.5f, 4))->y, 4.0f, 0.02f);
  EXPECT_NEAR(navigation().FindNearestPoint(Vector3(4, 0.5f, 4))->y, 0.0f, 0.02f);

  std::vector<Vector3> corners;
  ASSERT_TRUE(navigation().FindPath(Vector3(0, 4, 0), Vector3(8, 4, 8), corners));
  for (const Vector3& corner : corners) EXPECT_NEAR(corner.y, 4.0f, 0.02f);
  ASSERT_TRUE(navigation().FindPath(Vector3(-8, 0, -8), Vector3(6, 0, 6), corners)) << "the ground runs on under it";
  EXPECT_FALSE(navigation().FindPath(Vector3(-8, 0, -8), Vector3(8, 4, 8), corners)) << "levels are not joined";
  EXPECT_TRUE(corners.empty());
}

TEST_F(NavMeshTest, AFloorTooSmallToStandOnIsLeftOutWithAWarning) {
  Floor(0, 0, 0.6f, 0.6f, 1.0f);
  LogCapture log;
  navigation().Build();
  EXPECT_EQ(navigation().levelCount(), 0);
  EXPECT_TRUE(log.Contains("floor level at y = 1.00")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_FALSE(navigation().FindNearestPoint(Vector3(0, 1, 0)).has_value());
}
