/*
 * Uses non-fatal expectations, so one call can report up to three failures and the test continues.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/math/Math.h"

// Each component of actual within tolerance of expected.
inline void ExpectNear(Platform::Vector3 actual, Platform::Vector3 expected, const std::string& what = {},
                       float tolerance = 1e-4f) {
  // The tolerance is an absolute difference, not relative: at 1e-4, 1.00005 passes against 1 and
  // 1.0002 fails.
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}
