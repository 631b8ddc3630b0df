/*
 * Checks a planar rotation given in degrees, positive angles turning counter-clockwise, within a
 * small rounding tolerance.
 */
#include <gtest/gtest.h>

#include "lumora/math/Vector2Extension.h"

using Platform::Vector2;

TEST(Vector2ExtensionTest, RotateTurnsCounterClockwiseByDegrees) {
  struct Case {
    Vector2 v;
    float degrees;
    Vector2 expected;
  };
  // A turn by d maps (x, y) to (x cos d - y sin d, x sin d + y cos d), so (0, 1) at -130 becomes
  // (sin 130, cos 130) = (0.766, -0.643).
  const Case cases[] = {
      {{1.0f, 0.0f}, 90.0f, {0.0f, 1.0f}},
      {{1.0f, 0.0f}, -90.0f, {0.0f, -1.0f}},
      {{2.0f, 0.0f}, 180.0f, {-2.0f, 0.0f}},
      {{0.3f, -0.4f}, 0.0f, {0.3f, -0.4f}},
      // The joystick-to-camera turn of the player's movement.
      {{0.0f, 1.0f}, -130.0f, {0.766044f, -0.642788f}},
      {{0.0f, 0.0f}, 45.0f, {0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Vector2 got = Lumora::Math::Vector2Extension::Rotate(c.v, c.degrees);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f) << c.degrees;
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f) << c.degrees;
  }
}
