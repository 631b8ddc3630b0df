/*
 * Checks the conversions from a drag, a stick and four keys into a direction whose length is at
 * most 1, with x to the right and y up.
 */
#include <gtest/gtest.h>

#include "platform/input/ScreenJoystick.h"

using namespace Platform;

namespace {
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
}
}  // namespace

TEST(ScreenJoystickTest, DragsAreScreenTermsOverTheRadiusClampedToOne) {
  // Screen y grows downward, so going from 100 to 60 is 40 up, and 40 / 80 gives +0.5.
  ExpectNear(ScreenJoystick::FromDrag({100, 100}, {100, 60}, 80), {0, 0.5f}, "half a radius up the screen");
  ExpectNear(ScreenJoystick::FromDrag({100, 100}, {140, 100}, 80), {0.5f, 0}, "half a radius right");
  ExpectNear(ScreenJoystick::FromDrag({100, 100}, {100, 500}, 80), {0, -1}, "far down: clamped");
  ExpectNear(ScreenJoystick::FromDrag({100, 100}, {100, 100}, 80), {0, 0}, "no drag");
}

TEST(ScreenJoystickTest, SticksIgnoreTheDeadZoneAndRescaleBeyondIt) {
  // The length counts, not the single axes: (0.15, 0.1) is about 0.18 long, below 0.2.
  ExpectNear(ScreenJoystick::FromStick({0.15f, 0.1f}, 0.2f), {0, 0}, "inside the dead zone");
  // (0.6 - 0.2) / (1 - 0.2) = 0.5, so the output grows from 0 at the zone's edge without a jump.
  ExpectNear(ScreenJoystick::FromStick({0, 0.6f}, 0.2f), {0, 0.5f}, "halfway through the live travel");
  ExpectNear(ScreenJoystick::FromStick({1, 1}, 0.2f), {0.70710678f, 0.70710678f}, "corner: length 1");
}

TEST(ScreenJoystickTest, KeysGiveUnitDirectionsAndOppositesCancel) {
  ExpectNear(ScreenJoystick::FromKeys(true, false, false, false), {0, 1}, "up");
  ExpectNear(ScreenJoystick::FromKeys(false, false, true, false), {-1, 0}, "left");
  ExpectNear(ScreenJoystick::FromKeys(true, false, false, true), {0.70710678f, 0.70710678f}, "up and right");
  ExpectNear(ScreenJoystick::FromKeys(true, true, false, false), {0, 0}, "up and down cancel");
}
