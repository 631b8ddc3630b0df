/*
 * Samples the noise along one line to check its range, smoothness, repeatability and average.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/PerlinNoise.h"

using Platform::Math::PerlinNoise;

TEST(PerlinNoiseTest, SmoothRepeatableValuesBetweenZeroAndOne) {
  float lowest = 1.0f;
  float highest = 0.0f;
  double sum = 0.0;
  int count = 0;
  // About 4000 samples over 40 units, enough for the extremes and the mean below to be meaningful.
  for (float x = -20.0f; x < 20.0f; x += 0.01f) {
    const float value = PerlinNoise(x, 0.37f);
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
    EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, 0.37f) - value), 0.01f) << "smooth at " << x;
    EXPECT_EQ(PerlinNoise(x, 0.37f), value);
    lowest = std::min(lowest, value);
    highest = std::max(highest, value);
    sum += value;
    ++count;
  }
  EXPECT_LT(lowest, 0.3f);
  EXPECT_GT(highest, 0.7f);
  EXPECT_NEAR(sum / count, 0.5, 0.1);
  // Gradient noise is zero at whole-number points, which is the middle of the 0 to 1 range.
  EXPECT_EQ(PerlinNoise(3.0f, -2.0f), 0.5f) << "whole-number points";
}
