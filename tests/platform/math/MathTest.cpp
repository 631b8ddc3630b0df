/*
 * Pins down the conventions of the math helpers: rotation order, handedness, clamping, and what
 * comes back for zero or tiny vectors. Rotations are judged by what they do to a vector or by the
 * absolute dot product of two quaternions, because q and -q describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "tests/support/ExpectNear.h"

using namespace Platform;

namespace {


}  // namespace

TEST(MathTest, EulerTurnsAboutZThenXThenY) {
  // A single axis each: +90 about y turns forward to the right (left-handed, y up).
  ExpectNear(Math::Euler(0, 90, 0) * Math::Forward, Math::Right);
  ExpectNear(Math::Euler(90, 0, 0) * Math::Forward, -Math::Up);
  ExpectNear(Math::Euler(0, 0, 90) * Math::Right, Math::Up);
  // Combined: z first, then x, then y. Right -(z 90)-> up -(x 90)-> forward -(y 90)-> right.
  ExpectNear(Math::Euler(90, 90, 90) * Math::Right, Math::Right);
  // The rightmost factor acts first, so this product turns about z, then x, then y.
  const Quaternion composed = Math::Euler(0, 30, 0) * Math::Euler(20, 0, 0) * Math::Euler(0, 0, 10);
  const Quaternion direct = Math::Euler(20, 30, 10);
  EXPECT_NEAR(std::abs(glm::dot(composed, direct)), 1.0f, 1e-6f);
}

TEST(MathTest, EulerAnglesReadBackWhatEulerMade) {
  const Vector3 cases[] = {{10, 20, 30}, {0, 270, 0}, {350, 45, 5}, {80, 120, 200}};
  for (const Vector3& angles : cases) {
    const Quaternion q = Math::Euler(angles);
    // The angles are turned back into a rotation before comparing, since several triples can
    // describe the same rotation and the ones read back need not be those put in.
    const Quaternion back = Math::Euler(Math::EulerAngles(q));
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << angles.x << " " << angles.y << " " << angles.z;
  }
}

TEST(MathTest, LookRotationFacesForwardAndZeroForwardGivesIdentity) {
  const Vector3 forward = glm::normalize(Vector3(0.766f, 0, -0.643f));
  const Quaternion look = Math::LookRotation(forward);
  ExpectNear(look * Math::Forward, forward);
  ExpectNear(look * Math::Up, Math::Up);
  const Quaternion zero = Math::LookRotation(Vector3(0.0f));
  EXPECT_EQ(zero, Math::Identity);
  // Straight up still gives a valid rotation looking up.
  ExpectNear(Math::LookRotation(Math::Up) * Math::Forward, Math::Up);
}

TEST(MathTest, QuaternionLerpIsNormalisedClampedAndTakesTheShortWay) {
  const Quaternion a = Math::Identity;
  const Quaternion b = Math::Euler(0, 90, 0);
  const Quaternion half = Math::Lerp(a, b, 0.5f);
  EXPECT_NEAR(glm::length(half), 1.0f, 1e-6f);
  // Half of a 90 degree turn points forward midway between z and x.
  ExpectNear(half * Math::Forward, glm::normalize(Vector3(1, 0, 1)));
  // Weights outside 0 to 1 act like the nearer end, so 2 gives the same as 1 and -1 gives a
  // itself.
  EXPECT_EQ(Math::Lerp(a, b, 2.0f), Math::Lerp(a, b, 1.0f));
  EXPECT_EQ(Math::Lerp(a, b, -1.0f), a);
  // The same rotation written with the opposite sign blends the short way too.
  const Quaternion flipped = -b;
  ExpectNear(Math::Lerp(a, flipped, 0.5f) * Math::Forward, glm::normalize(Vector3(1, 0, 1)));
}

TEST(MathTest, SmoothDampApproachesWithoutOvershoot) {
  for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
    Vector3 current(0.0f);
    Vector3 velocity(0.0f);
    const Vector3 target(3.0f, 0.0f, -4.0f);
    // The starting distance: the target (3, 0, -4) is 5 away from the origin.
    float previousDistance = 5.0f;
    for (int step = 0; step < 500; ++step) {
      // The velocity is passed by reference and carries the motion from one call to the next, so
      // it must live outside the loop. INFINITY leaves the speed uncapped.
      current = Math::SmoothDamp(current, target, velocity, smoothTime, INFINITY, 0.02f);
      const float distance = glm::length(target - current);
      EXPECT_LE(distance, previousDistance + 1e-6f) << "moved away at step " << step;
      // The dot product turns negative once current lies beyond the target along the line of
      // travel, so it catches an overshoot that distance alone could miss.
      EXPECT_GE(glm::dot(target - current, target), -1e-5f) << "passed the target at step " << step;
      previousDistance = distance;
    }
    EXPECT_LT(previousDistance, 1e-3f) << smoothTime;
  }
  float x = 0.0f;
  float v = 0.0f;
  for (int step = 0; step < 200; ++step) {
    x = Math::SmoothDamp(x, 1.0f, v, 0.2f, INFINITY, 0.02f);
    ASSERT_LE(x, 1.0f);
  }
  EXPECT_NEAR(x, 1.0f, 1e-3f);
}

TEST(MathTest, RotateTowardsLimitsTheTurnAndKeepsTheLength) {
  const Vector3 turned = Math::RotateTowards(Math::Forward, -Math::Forward, 0.5f, 0.0f);
  // The limit is given in radians while Angle answers in degrees. Exactly opposite directions
  // leave the axis of the turn open, yet the turn must still be 0.5.
  EXPECT_NEAR(Math::Angle(Math::Forward, turned), 0.5f * Math::Rad2Deg, 1e-3f);
  EXPECT_NEAR(glm::length(turned), 1.0f, 1e-5f);
  // A limit of 10 radians more than covers the quarter turn, so it ends on the target's direction;
  // the length change of 0 keeps length 1 although the target is 5 long.
  ExpectNear(Math::RotateTowards(Math::Forward, Vector3(5, 0, 0), 10.0f, 0.0f), Math::Right);
  // A zero target has no direction to turn to, so the current vector comes back.
  ExpectNear(Math::RotateTowards(Math::Forward, Vector3(0.0f), 1.0f, 0.0f), Math::Forward);
}

TEST(MathTest, AngleIsZeroForTinyVectors) {
  EXPECT_NEAR(Math::Angle(Math::Forward, Math::Right), 90.0f, 1e-4f);
  EXPECT_EQ(Math::Angle(Vector3(1e-9f, 0, 0), Math::Right), 0.0f);
}
