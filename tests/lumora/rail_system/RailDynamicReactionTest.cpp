/*
 * Checks how a vehicle body tilts and lifts in response to changes in its velocity along a rail.
 * The mover on the vehicle sets the motion, the reaction on the same object turns the change of
 * velocity into a limited amplitude and then into pitch and roll, and the result is applied to an
 * inner transform relative to the vehicle. The tests compare the reaction's own numbers with the
 * pose the inner transform really shows. Speeding up, braking, a bend, steady travel and a paused
 * frame each have a case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lumora/rail_system/RailDynamicReaction.h"
#include "tests/lumora/rail_system/RailRig.h"
#include "tests/support/ExpectNear.h"

using namespace RailRig;

namespace {

// A vehicle with a mover that turns with the rail, a reacting body and its inner box.
struct Body {
  Body(Platform::World& world, Rail& rail) {
    Platform::GameObject& object = world.CreateGameObject("vehicle");
    // Kept inactive until innerObject is set, so that the reaction finds it when it wakes.
    object.SetActive(false);
    mover = &object.AddComponent<RailPointController>();
    mover->controlRotation = true;
    reaction = &object.AddComponent<RailDynamicReaction>();
    inner = &world.CreateGameObject("inner", &object.transform()).transform();
    reaction->innerObject = inner;
    object.SetActive(true);
    mover->AssignRail(&rail);
  }
  // The pitch the inner body shows: the rise of its forward axis.
  float ShownPitch() const {
    // The ratio y / z is the tangent of the pitch angle, the same unit as Pitch(): a tilt of 1 is
    // 45 degrees. It holds while the forward axis keeps a positive z.
    const Vector3 forward = inner->localRotation() * Platform::Math::Forward;
    return forward.y / forward.z;
  }

  RailPointController* mover = nullptr;
  RailDynamicReaction* reaction = nullptr;
  Platform::Transform* inner = nullptr;
};


}  // namespace

TEST(RailDynamicReactionTest, StartingAtSpeedJoltsThenConstantSpeedSettlesLevel) {
  Platform::World world;
  Rail& rail = StraightRail(world, "long", {0, 0, 0}, {0, 0, 2000});
  Body body(world, rail);
  body.mover->GoToStart(false);  // at cruising speed at once: the whole velocity is a change
  world.Step(Frame);
  EXPECT_EQ(body.reaction->animAmp, "0.50") << "clamped to the limit";
  EXPECT_EQ(body.reaction->animAmpB, "0.00");
  EXPECT_GT(body.reaction->Pitch(), 0.0f) << "speeding up raises the nose";
  // At constant speed no further velocity change arrives, so amplitude, tilt and lift all have to
  // die away to level.
  Advance(world, 300);
  EXPECT_NEAR(body.reaction->Pitch(), 0.0f, 1e-3f);
  EXPECT_NEAR(body.ShownPitch(), 0.0f, 1e-3f);
  EXPECT_NEAR(body.reaction->GetBodyPosition().y, 0.0f, 1e-3f);
  EXPECT_NEAR(body.inner->localPosition().y, 0.0f, 1e-3f);
}

TEST(RailDynamicReactionTest, HeldAccelerationPitchesUpSlowlyBecauseOnlyTheAmplitudeDecays) {
  Platform::World world;
  Rail& rail = StraightRail(world, "long", {0, 0, 0}, {0, 0, 10000});
  Body body(world, rail);
  body.reaction->reactionAmp = 1.0f;  // 1 unit/s² makes a raw amplitude of 1, held at the limit of 0.5
  // A cruising speed far out of reach keeps the mover accelerating throughout: after 60 s at 1
  // unit/s² it does 60 units/s and has covered 1800 of the 10000 units.
  body.mover->speed = 1000.0f;
  body.mover->GoToStart(true);
  Advance(world, 10);
  EXPECT_EQ(body.reaction->animAmp, "0.50");
  EXPECT_NEAR(body.reaction->Pitch(), 0.13f, 0.01f);
  Advance(world, 50);
  // Both readings lie on a curve that closes in on the limit of 0.5 with a time constant near 33
  // s: 0.5 * (1 - e^(-10/33)) = 0.13 and 0.5 * (1 - e^(-60/33)) = 0.42.
  EXPECT_NEAR(body.reaction->Pitch(), 0.42f, 0.01f);
  EXPECT_NEAR(body.ShownPitch(), body.reaction->Pitch(), 1e-4f);
  // The inner body rises by half the tilt, so a pitch of 0.42 lifts it by about 0.21.
  EXPECT_NEAR(body.inner->localPosition().y, 0.5f * body.reaction->Pitch(), 1e-4f) << "lift per unit of tilt";
}

TEST(RailDynamicReactionTest, BrakingDipsTheNoseAndALeftCurveBanksTheBody) {
  Platform::World world;
  Rail& straight = StraightRail(world, "straight", {0, 0, 0}, {0, 0, 200});
  Body braking(world, straight);
  braking.mover->GoToStart(false);
  // Gives the jolt of the sudden start time to fade; otherwise its raised nose would mask the dip
  // from braking.
  Advance(world, 60);
  braking.mover->Brake();
  Advance(world, 0.5);
  // Read while braking has just begun, as the dip fades again once the speed stops changing.
  EXPECT_LT(braking.reaction->Pitch(), 0.0f);
  EXPECT_LT(braking.ShownPitch(), 0.0f);

  // A long left-hand bend: heading +z, turning towards −x.
  Rail& bend = MakeRail(world, "bend", {{{100, 0, 0}, {0, 0, 1}, 30.0f}, {{60, 0, 40}, {-1, 0, 0}, 30.0f}});
  Body turning(world, bend);
  turning.mover->GoToStart(false);
  Advance(world, 5);
  EXPECT_LT(turning.reaction->Roll(), 0.0f) << "pushed towards the left";
  // The roll's sign alone does not tell which way the body leans, so the shown up axis is checked
  // too: the turn goes towards -x and the top tips towards +x.
  const Vector3 up = turning.inner->localRotation() * Platform::Math::Up;
  EXPECT_GT(up.x, 0.0f) << "the body leans out of the bend";
  // The roll is negative and the body still rises, so the lift follows the size of the tilt and
  // not its sign.
  EXPECT_GT(turning.reaction->GetBodyPosition().y, 0.0f);
}

TEST(RailDynamicReactionTest, PausedFramesChangeNothing) {
  Platform::World world;
  Rail& rail = StraightRail(world, "rail", {0, 0, 0}, {0, 0, 100});
  Body body(world, rail);
  body.mover->GoToStart(false);
  Advance(world, 1);
  const float pitch = body.reaction->Pitch();
  // A step of 0 s would make a rate of change divide by zero; one NaN in the smoothed state would
  // stay there for good, so the pitch must come out bit for bit the same.
  world.Step(0.0);
  EXPECT_EQ(body.reaction->Pitch(), pitch);
  EXPECT_FALSE(std::isnan(body.ShownPitch()));
}

TEST(RailDynamicReactionTest, ReactionParentMovesUnderTheBodyKeepingItsPose) {
  Platform::World world;
  Platform::GameObject& object = world.CreateGameObject("vehicle");
  object.SetActive(false);
  auto& reaction = object.AddComponent<RailDynamicReaction>();
  Platform::Transform& inner = world.CreateGameObject("inner", &object.transform()).transform();
  inner.SetLocalPosition({0, 1, 0});
  Platform::Transform& cargo = world.CreateGameObject("cargo").transform();
  cargo.SetPosition({3, 2, 1});
  reaction.innerObject = inner;
  reaction.reactionParent = cargo;
  // The move to the new parent happens on activation; no step is taken before the checks.
  object.SetActive(true);
  EXPECT_EQ(cargo.parent(), &inner);
  // The inner transform sits one unit up, so the cargo's local position has to make up for that
  // offset.
  ExpectNear(cargo.position(), {3, 2, 1}, "kept its world position");
  // The helpers the step does not use.
  EXPECT_EQ(RailDynamicReaction::GetRelaxed(0, 5, 1), 1.0f);
  // The third argument limits the step in both directions: from 0 towards -5 it goes 1, to -1.
  // From 1 to 1.5 only 0.5 is left, under the limit, so the target is hit exactly.
  EXPECT_EQ(RailDynamicReaction::GetRelaxed(0, -5, 1), -1.0f);
  EXPECT_EQ(RailDynamicReaction::GetRelaxed(1, 1.5f, 1), 1.5f);
  // A bend of 1 about a forward axis of +z tips it by 45 degrees, onto the direction (0, 1, 1).
  ExpectNear(RailDynamicReaction::CalculateBend({0, 0, 1}, 1) * Platform::Math::Forward,
             glm::normalize(Vector3(0, 1, 1)), "bend", 1e-5f);
}
