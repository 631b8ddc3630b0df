/*
 * Checks that a start value grows by a constant factor per level, start * rate^level, with
 * negative levels dividing by the rate.
 */
#include <gtest/gtest.h>

#include "lumora/math/ExpPair.h"

using Lumora::Math::ExpPair;

TEST(ExpPairTest, GrowsByTheRatePerLevel) {
  const ExpPair pair(100.0f, 1.5f);
  EXPECT_FLOAT_EQ(pair.GetValue(0), 100.0f);
  EXPECT_FLOAT_EQ(pair.GetValue(1), 150.0f);
  EXPECT_FLOAT_EQ(pair.GetValue(2), 225.0f);
  EXPECT_FLOAT_EQ(pair.GetValue(-1), 100.0f / 1.5f);
}
