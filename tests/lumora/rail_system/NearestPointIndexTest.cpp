#include <gtest/gtest.h>

#include <vector>

#include "lumora/rail_system/NearestPointIndex.h"
#include "platform/core/Random.h"

using Lumora::RailSystem::NearestPointIndex;
using Platform::Vector3;

namespace {
// The first of the nearest points, by looking at all of them.
std::int32_t BruteForce(const std::vector<Vector3>& points, Vector3 position) {
  std::int32_t best = -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (best < 0 || glm::distance(points[i], position) < glm::distance(points[static_cast<std::size_t>(best)], position)) {
      best = static_cast<std::int32_t>(i);
    }
  }
  return best;
}
}  // namespace

TEST(NearestPointIndexTest, FindsWhatLookingAtEveryPointFinds) {
  Platform::Random random(3);
  for (int round = 0; round < 20; ++round) {
    std::vector<Vector3> points;
    const int count = random.Range(1, 200);
    for (int i = 0; i < count; ++i) {
      // Lattice points (many ties), clusters and a few stacked levels.
      points.push_back({static_cast<float>(random.Range(0, 12)) * 5.0f, static_cast<float>(random.Range(0, 3)),
                        static_cast<float>(random.Range(0, 12)) * 5.0f});
    }
    const NearestPointIndex index(points);
    for (int query = 0; query < 200; ++query) {
      // Inside, on lattice points (ties) and far outside the points' extent.
      const Vector3 position{random.Range(-80.0f, 140.0f), random.Range(-5.0f, 5.0f), random.Range(-80.0f, 140.0f)};
      const Vector3 onLattice{static_cast<float>(random.Range(0, 12)) * 2.5f, 0.0f, static_cast<float>(random.Range(0, 12)) * 2.5f};
      for (const Vector3& p : {position, onLattice}) {
        ASSERT_EQ(index.Nearest(p), BruteForce(points, p)) << "round " << round << " at " << p.x << ", " << p.z;
      }
    }
  }
  EXPECT_EQ(NearestPointIndex().Nearest({0, 0, 0}), -1);
  EXPECT_EQ(NearestPointIndex({{1, 2, 3}}).Nearest({50, 0, -9}), 0);
}
