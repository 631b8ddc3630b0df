/*
 * Checks how stick input becomes walking, turning and the running flag. Each test sets the stick
 * on a player rig, advances a counted number of fixed steps, and compares position, facing and the
 * last move vector with values worked out from the speed, the step length and the damping time. A
 * step lasts 0.02 s, so 50 steps make one second, and many of the step counts below rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "tests/game/player/PlayerRig.h"

using Platform::Vector2;
using Platform::Vector3;

namespace {

// Drops the height, because the move vector also holds a constant downward push that would distort
// speeds and directions on the floor.
Vector2 Ground(Vector3 v) { return {v.x, v.z}; }

}  // namespace

TEST(MovementTest, JoystickUpWalksTowardsTheCameraTurnedDirection) {
  PlayerRig rig;
  const Vector3 start = rig.Position();
  rig.Stick({0.0f, 1.0f});
  rig.Steps(50);

  const Vector2 travelled = Ground(rig.Position() - start);
  const Vector2 direction = glm::normalize(travelled);
  // The pair (0.766, -0.643) is (sin 130°, cos 130°): with the camera's turn, stick up leads to a
  // heading of 130° measured from +z towards +x.
  EXPECT_NEAR(direction.x, 0.766f, 1e-3f);
  EXPECT_NEAR(direction.y, -0.643f, 1e-3f);
  EXPECT_NEAR(glm::length(travelled), PlayerRig::SPEED * 1.0f, 0.05f);
  // It faces where it walks and stays on the floor.
  EXPECT_NEAR(rig.Forward().x, 0.766f, 1e-3f);
  EXPECT_NEAR(rig.Forward().z, -0.643f, 1e-3f);
  EXPECT_NEAR(rig.Position().y, start.y, 0.01f);
}

TEST(MovementTest, AnyDeflectionAboveTheDeadZoneMovesAtFullSpeed) {
  struct Case {
    Vector2 stick;
    bool moves;
  };
  // The dead zone ends somewhere between 0.00001 and 0.001, and the cases probe both sides of it
  // on each axis. The diagonal (-1, -1) has a length above 1 and must still give no more than full
  // speed.
  const Case cases[] = {
      {{0.0f, 1.0f}, true},        {{-1.0f, -1.0f}, true},     {{0.3f, -0.2f}, true},
      {{0.0f, 0.001f}, true},      {{0.001f, 0.0f}, true},     {{0.0f, 0.00001f}, false},
      {{0.00001f, 0.0f}, false},   {{0.0f, 0.000001f}, false}, {{0.0f, 0.0f}, false},
  };
  for (const Case& c : cases) {
    PlayerRig rig;
    const Vector3 start = rig.Position();
    rig.Stick(c.stick);
    rig.Steps(5);
    const float expected = c.moves ? PlayerRig::SPEED : 0.0f;
    EXPECT_NEAR(rig.GroundSpeed(), expected, 1e-4f) << c.stick.x << ", " << c.stick.y;
    // Distance is speed times five steps of 0.02 s, so a moving case covers a tenth of SPEED and
    // the others stay put.
    EXPECT_NEAR(glm::length(Ground(rig.Position() - start)), expected * 5 * static_cast<float>(PlayerRig::STEP), 1e-3f)
        << c.stick.x << ", " << c.stick.y;
    EXPECT_EQ(rig.Running(), c.moves) << c.stick.x << ", " << c.stick.y;
  }
}

TEST(MovementTest, SpeedAndSkinMultiplierScaleTheFullSpeed) {
  PlayerRig rig;
  rig.mechanics->SetSpeed(3.0f);
  rig.mechanics->SetSpeedSkinMultiplier(2.0f);
  rig.Stick({0.2f, 0.0f});
  rig.Steps(1);
  // 3.0 times 2.0 gives 6.0; the weak deflection of 0.2 does not reduce it.
  EXPECT_NEAR(rig.GroundSpeed(), 6.0f, 1e-4f);
}

TEST(MovementTest, WithoutDampingSpeedChangesAtOnce) {
  PlayerRig rig;
  rig.Stick({1.0f, 0.0f});
  rig.Steps(1);
  EXPECT_NEAR(rig.GroundSpeed(), PlayerRig::SPEED, 1e-4f);
  rig.Stick({0.0f, 0.0f});
  rig.Steps(1);
  EXPECT_EQ(rig.GroundSpeed(), 0.0f);
}

TEST(MovementTest, WithDampingSpeedApproachesTheTargetWithoutOvershoot) {
  PlayerRig rig;
  // The smoothing time is 0.25 s, so the 50 steps below cover four of them, enough to come within
  // 2% of full speed.
  rig.mechanics->damping = 0.25f;
  rig.Stick({1.0f, 0.0f});

  float previous = 0.0f;
  for (int step = 1; step <= 50; ++step) {
    rig.Steps(1);
    const float speed = rig.GroundSpeed();
    // Speed may never drop on the way up; the small tolerance only absorbs float rounding.
    EXPECT_GE(speed, previous - 1e-5f) << "step " << step;
    EXPECT_LE(speed, PlayerRig::SPEED + 1e-4f) << "step " << step;
    if (step == 1) {
      EXPECT_LT(speed, 0.3f * PlayerRig::SPEED);
    }
    if (step == 13) {  // about one smoothing time in
      // Step 13 is at 0.26 s. The two bounds catch both a damping that barely acts and one that is
      // far too slow.
      EXPECT_GT(speed, 0.3f * PlayerRig::SPEED);
      EXPECT_LT(speed, 0.9f * PlayerRig::SPEED);
    }
    previous = speed;
  }
  EXPECT_GT(previous, 0.98f * PlayerRig::SPEED);

  // Letting go coasts down to rest without swinging backwards.
  const Vector3 moving = rig.mechanics->LastMoveVector();
  rig.Stick({0.0f, 0.0f});
  for (int step = 1; step <= 50; ++step) {
    rig.Steps(1);
    const Vector3 v = rig.mechanics->LastMoveVector();
    EXPECT_LE(rig.GroundSpeed(), previous + 1e-5f) << "step " << step;
    // A dot product below zero would mean the velocity had swung past rest and pointed backwards.
    EXPECT_GE(glm::dot(Ground(v), Ground(moving)), 0.0f) << "step " << step;
    previous = rig.GroundSpeed();
  }
  EXPECT_LT(previous, 0.02f * PlayerRig::SPEED);
}

TEST(MovementTest, ReversingTurnsNoFasterThanTheLimitAndReportsDegreesPerSecond) {
  PlayerRig rig;
  rig.mechanics->maxRotateSpeed = Platform::Math::Pi;  // half a turn per second
  rig.Stick({0.0f, 1.0f});
  // At 180° per second 130° take 0.72 s, and 60 steps are 1.2 s, so the turn is finished and the
  // reported rate is back to zero.
  rig.Steps(60);  // 130° from the start facing take 0.72 s
  const Vector3 heading = rig.Forward();
  ASSERT_NEAR(heading.x, 0.766f, 1e-3f);
  EXPECT_NEAR(rig.mechanics->RotationDeltaY(), 0.0f, 1e-3f);

  rig.Stick({0.0f, -1.0f});
  // 180° per second times 0.02 s allows 3.6° in one step.
  const float limitPerStep = 180.0f * static_cast<float>(PlayerRig::STEP);  // [deg]
  // 49 steps turn 176.4° of the 180°, so the limit still governs each step checked here and the
  // rate stays at 180.
  for (int step = 1; step <= 49; ++step) {
    const Vector3 before = rig.Forward();
    rig.Steps(1);
    const float turned = Platform::Math::Angle(before, rig.Forward());
    EXPECT_LE(turned, limitPerStep + 0.01f) << "step " << step;
    EXPECT_NEAR(rig.mechanics->RotationDeltaY(), 180.0f, 0.5f) << "step " << step;
    // Target and facing start exactly opposite, where the turning axis is ambiguous; the forward
    // vector must stay level instead of tipping over.
    EXPECT_NEAR(rig.Forward().y, 0.0f, 1e-4f) << "step " << step;
  }
  // The first of these steps completes the last 3.6° and the second has nothing left to turn,
  // which is why the rate reads zero.
  rig.Steps(2);
  EXPECT_NEAR(Platform::Math::Angle(rig.Forward(), -heading), 0.0f, 0.5f);
  EXPECT_NEAR(rig.mechanics->RotationDeltaY(), 0.0f, 0.5f);
  EXPECT_EQ(rig.mechanics->GetRotationSpeedLimit(), Platform::Math::Pi);
}

TEST(MovementTest, AtRestKeepsFacingAndStillPushesDown) {
  PlayerRig rig;
  rig.player->transform().SetRotation(Platform::Math::Euler(0.0f, 40.0f, 0.0f));
  const Vector3 facing = rig.Forward();
  const Vector3 start = rig.Position();
  rig.Steps(10);

  const Vector3 push = rig.mechanics->LastMoveVector();
  // With the stick at rest only the downward push remains, and it must be exact, with no sideways
  // remainder.
  EXPECT_EQ(push, Vector3(0.0f, -4.0f, 0.0f));
  EXPECT_NEAR(Platform::Math::Angle(rig.Forward(), facing), 0.0f, 1e-3f);
  EXPECT_EQ(rig.mechanics->RotationDeltaY(), 0.0f);
  EXPECT_FALSE(rig.Running());
  // The floor holds against the push.
  EXPECT_NEAR(rig.Position().y, start.y, 0.01f);
  EXPECT_NEAR(glm::length(Ground(rig.Position() - start)), 0.0f, 1e-4f);
}

TEST(MovementTest, RunFollowsTheStickNotTheSmoothedSpeed) {
  PlayerRig rig;
  rig.mechanics->damping = 1.0f;
  rig.Stick({1.0f, 0.0f});
  rig.Steps(1);
  EXPECT_TRUE(rig.Running());
  // With a smoothing time of one second, a single step reaches under a tenth of full speed while
  // the running flag is already set.
  EXPECT_LT(rig.GroundSpeed(), 0.1f * PlayerRig::SPEED);

  rig.Steps(30);
  rig.Stick({0.0f, 0.0f});
  rig.Steps(1);
  EXPECT_FALSE(rig.Running());
  EXPECT_GT(rig.GroundSpeed(), 0.2f * PlayerRig::SPEED);  // still coasting
}

TEST(MovementTest, DisablingStopsMovementAndKeepsTheSmoothedSpeed) {
  PlayerRig rig;
  rig.mechanics->damping = 1.0f;
  rig.Stick({1.0f, 0.0f});
  rig.Steps(25);
  const float coasting = rig.GroundSpeed();

  rig.mechanics->SetEnabled(false);
  const Vector3 parked = rig.Position();
  rig.Steps(10);
  EXPECT_EQ(rig.Position(), parked);

  rig.mechanics->SetEnabled(true);
  // The stick is still held from before the pause, so the speed can only stay or grow from the
  // value it had.
  rig.Steps(1);
  // Picks up from the speed it had, not from rest.
  EXPECT_GE(rig.GroundSpeed(), coasting);
  EXPECT_GT(glm::length(Ground(rig.Position() - parked)), 0.0f);
}
