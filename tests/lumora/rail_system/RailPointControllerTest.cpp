/*
 * Runs a rail mover in a small world stepped at 60 frames per second and checks its speed, its
 * place on the rail, its braking and its callbacks. A test gets a mover already assigned to a
 * rail, sets options and callbacks, calls GoToStart, then steps the world and reads the mover's
 * state. Expected numbers are worked out by hand from the mover's defaults: cruising at 2 units/s,
 * speeding up by 1 unit/s² and a look-ahead of 4 units. Changing one of those defaults therefore
 * breaks many of these tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/lumora/rail_system/RailRig.h"
#include "tests/support/ExpectNear.h"

using namespace RailRig;

namespace {

class RailPointControllerTest : public ::testing::Test {
 protected:
  // The mover has its rail but is not under way: a test must still call GoToStart. It may be
  // called several times in a test to put several movers in one world.
  RailPointController& Mover(Rail& on) {
    RailPointController& mover = world.CreateGameObject("mover").AddComponent<RailPointController>();
    mover.AssignRail(&on);
    return mover;
  }
  void Drive(double seconds) { Advance(world, seconds); }

  // Must stay declared before rail, whose initialiser builds into this world; members are
  // initialised in order of declaration.
  Platform::World world;
  Rail& rail = StraightRail(world, "ten", {0, 0, 0}, {10, 0, 0});
};

}  // namespace

TEST_F(RailPointControllerTest, SpeedsUpToTheCruisingSpeedAndHolds) {
  RailPointController& mover = Mover(rail);
  // With true the run begins at rest and has to speed up; with false, as in most tests below, it
  // begins at cruising speed.
  mover.GoToStart(true);
  EXPECT_EQ(mover.CurrentSpeed(), 0.0f);
  Drive(1.0);
  EXPECT_NEAR(mover.CurrentSpeed(), 1.0f, 1e-4f);
  Drive(1.0);
  EXPECT_NEAR(mover.CurrentSpeed(), 2.0f, 1e-4f);
  // Speeding up from 0 to 2 over two seconds covers 2 units and this third second adds 2 more, so
  // the mover is 4 units along a rail of 10, at t = 0.4. The speed is compared exactly afterwards
  // because it must be limited to the cruising value, not merely come near it.
  Drive(1.0);
  EXPECT_EQ(mover.CurrentSpeed(), 2.0f);
  // Covered 1 + 2 units accelerating, then 2 units cruising.
  EXPECT_NEAR(mover.CurrentT(), 0.4f, 2e-3f);
  ExpectNear(mover.transform().position(), rail.GetPosition(mover.CurrentT()), "placed on the rail");
  ExpectNear(mover.LastTangentVector(), {2, 0, 0}, "velocity", 1e-4f);
}

// Braking at 1 unit/s² over the last 2 units would bring the mover to rest just at the end. A
// lowest speed of 0.25 keeps it moving, so that it does arrive and the loop ends.
TEST_F(RailPointControllerTest, BrakesOnEndToACrawlFromTheStoppingPoint) {
  RailPointController& mover = Mover(rail);
  mover.GoToStart(false);
  mover.SetBrakeOnEnd(true);  // (10 − 2² / 2) / 10 = 0.8
  float lowest = 2.0f;
  float previousT = 0.0f;
  int completions = 0;
  mover.SetCallback([&] { ++completions; });
  while (!mover.RailCompleted()) {
    const float before = mover.CurrentSpeed();
    previousT = mover.CurrentT();
    world.Step(Frame);
    // The frame that completes the run drops the speed straight to 0, which would break both the
    // limit on the loss per frame and the lowest speed, so it is left out.
    if (mover.RailCompleted()) break;
    if (mover.CurrentSpeed() < before) {
      // previousT was read before the step, so one frame of travel is added: 2 / 60 units, or
      // about 0.0033 of this rail. Braking may begin in the frame that passes 0.8.
      EXPECT_GE(previousT + 2.0f * static_cast<float>(Frame) / 10.0f, 0.8f) << "no braking before 0.8";
      EXPECT_LE(before - mover.CurrentSpeed(), static_cast<float>(Frame) + 1e-5f) << "1 unit/s²";
    }
    lowest = std::min(lowest, mover.CurrentSpeed());
  }
  EXPECT_GE(lowest, 0.25f);
  EXPECT_LT(lowest, 0.3f) << "reached the crawl";
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(mover.CurrentSpeed(), 0.0f) << "stands at the end";
}

TEST_F(RailPointControllerTest, ShortRailBrakesFromTheStartJustHardEnough) {
  Rail& shortRail = StraightRail(world, "one", {0, 0, 5}, {1, 0, 5});
  RailPointController& mover = Mover(shortRail);
  mover.GoToStart(false);
  mover.SetBrakeOnEnd(true);  // stopping distance 2 > 1: from t = 0.01 at 2² / 2 / 1 = 2 units/s²
  world.Step(Frame);          // passes 0.01 and starts braking
  const float first = mover.CurrentSpeed();
  // The first frame covers 2 / 60 of the one-unit rail, about 0.033 and so past 0.01. This second
  // frame brakes throughout and should lose 2 / 60 units/s.
  world.Step(Frame);
  EXPECT_NEAR(first - mover.CurrentSpeed(), 2.0f * static_cast<float>(Frame), 1e-4f);
}

TEST_F(RailPointControllerTest, CompletionIsReportedOncePerRun) {
  RailPointController& mover = Mover(rail);
  int completions = 0;
  mover.SetCallback([&] { ++completions; });
  mover.GoToStart(false);
  // Ten units at 2 units/s take 5 seconds, so the run is over with a second to spare.
  Drive(6.0);
  EXPECT_TRUE(mover.RailCompleted());
  EXPECT_EQ(mover.CurrentT(), 1.0f);
  // Resuming a completed run must not report it again; only a new GoToStart arms the callback for
  // another report.
  mover.ResumeMovement();
  Drive(1.0);
  EXPECT_EQ(completions, 1);
  mover.GoToStart(false);
  Drive(6.0);
  EXPECT_EQ(completions, 2);
}

TEST_F(RailPointControllerTest, ProbeRunsAheadAndOntoTheNextRail) {
  Rail& next = StraightRail(world, "next", {10, 0, 0}, {10, 0, 10});
  RailPointController& mover = Mover(rail);
  mover.AssignNextRail(&next);
  int probes = 0;
  mover.SetProbeCallback([&] { ++probes; });
  mover.GoToStart(false);
  ExpectNear(mover.ProbePosition(), {4, 0, 0}, "lookAhead 4 along the rail", 1e-3f);
  // The mover is now at 4 and its probe at 8, still short of the rail's end at 10, so nothing has
  // been reported. Two seconds later the probe is 12 units along, which is 2 units into the next
  // rail.
  Drive(2.0);  // at 4: the probe at the rail's end
  EXPECT_EQ(probes, 0);
  Drive(2.0);  // at 8: the rest of the look-ahead onto the next rail
  EXPECT_EQ(probes, 1);
  ExpectNear(mover.ProbePosition(), {10, 0, 2}, "2 units onto the next rail", 2e-2f);
  Drive(0.5);
  EXPECT_EQ(probes, 1) << "once per rail";
}

TEST_F(RailPointControllerTest, ProbeFiresInsideGoToStartOnARailShorterThanTheLookAhead) {
  Rail& shortRail = StraightRail(world, "three", {0, 0, 5}, {3, 0, 5});
  RailPointController& mover = Mover(shortRail);
  int probes = 0;
  // Set before GoToStart, since the probe passes the end of this 3-unit rail during that very
  // call. No step follows, so the count can come from nowhere else.
  mover.SetProbeCallback([&] { ++probes; });
  mover.GoToStart(true);
  EXPECT_EQ(probes, 1);
  ExpectNear(mover.ProbePosition(), {3, 0, 5}, "no next rail: the end", 1e-3f);
}

TEST_F(RailPointControllerTest, HandsOverToTheNextRailFromTheCompletionCallback) {
  Rail& next = StraightRail(world, "next", {10, 0, 0}, {10, 0, 10});
  RailPointController& mover = Mover(rail);
  mover.controlRotation = true;
  mover.SetCallback([&] {
    mover.AssignRail(&next);
    // The lambda goes on using its captures after this line, so the controller has to keep the
    // running function alive until it returns.
    mover.SetCallback({});  // replaces the running callback
    mover.GoToStart(false);
  });
  mover.GoToStart(false);
  Drive(5.0 + 1.0 / 60.0);
  // GoToStart inside the callback has already begun a new run, so the completed state is gone by
  // the time the step ends.
  EXPECT_FALSE(mover.RailCompleted());
  EXPECT_EQ(mover.CurrentSpeed(), 2.0f) << "goes on at cruising speed";
  Drive(1.0);
  ExpectNear(mover.transform().position(), next.GetPosition(mover.CurrentT()), "on the next rail");
  EXPECT_GT(mover.transform().position().z, 1.5f);
  ExpectNear(mover.transform().forward(), {0, 0, 1}, "turned along it", 1e-4f);
}

TEST_F(RailPointControllerTest, JamBrakeStopsAtTwiceTheRateAndReleaseSpeedsUpAgain) {
  RailPointController& mover = Mover(rail);
  mover.GoToStart(false);
  mover.Brake();
  world.Step(Frame);
  EXPECT_NEAR(mover.CurrentSpeed(), 2.0f - 2.0f * static_cast<float>(Frame), 1e-5f);
  // Braking from 2 units/s at 2 units/s² takes 1 second and 1 unit, so the mover stands well
  // before the rail's end.
  Drive(1.5);
  EXPECT_EQ(mover.CurrentSpeed(), 0.0f);
  ExpectNear(mover.LastTangentVector(), {0, 0, 0}, "standing");
  mover.ReleaseBrakes();
  Drive(1.0);
  EXPECT_NEAR(mover.CurrentSpeed(), 1.0f, 1e-3f);
}

TEST_F(RailPointControllerTest, NoiseOnlySlowsAndNeverBelowItsAmplitude) {
  Rail& quiet = StraightRail(world, "quiet", {0, 0, 20}, {100, 0, 20});
  Rail& noisy = StraightRail(world, "noisy", {0, 0, 40}, {100, 0, 40});
  Rail& slow = StraightRail(world, "slow", {0, 0, 60}, {100, 0, 60});
  RailPointController& reference = Mover(quiet);
  RailPointController& shaken = Mover(noisy);
  shaken.speedNoise = 0.5f;
  RailPointController& crawler = Mover(slow);
  crawler.speed = 0.4f;
  crawler.speedNoise = 0.5f;  // at 0.4 units/s, below the amplitude: no noise
  for (RailPointController* mover : {&reference, &shaken, &crawler}) mover->GoToStart(false);
  // 300 frames are 5 seconds, at most 10 units of rails 100 units long, so no mover reaches an end
  // and stops there.
  for (int frame = 0; frame < 300; ++frame) {
    world.Step(Frame);
    EXPECT_LE(glm::length(shaken.LastTangentVector()), 2.0f + 1e-4f);
    // Noise of 0.5 may take away at most its own amplitude from the cruising speed: 2 − 0.5 = 1.5.
    EXPECT_GE(glm::length(shaken.LastTangentVector()), 1.5f - 1e-4f);
  }
  EXPECT_LT(shaken.CurrentT(), reference.CurrentT());
  EXPECT_NEAR(crawler.CurrentT() * 100.0f, 0.4f * 5.0f, 1e-3f);
}

TEST_F(RailPointControllerTest, BackwardsIsAFlagOfTheRailSharedByEveryMover) {
  RailPointController& first = Mover(rail);
  RailPointController& second = Mover(rail);
  // Only the first mover is told to go backwards, yet the second one starts at x = 10 too, because
  // the direction is stored in the rail they share.
  first.SetBackwards(true);
  EXPECT_TRUE(rail.IsInverted());
  second.GoToStart(false);
  ExpectNear(second.transform().position(), {10, 0, 0}, "starts from the far end", 1e-3f);
  world.Step(Frame);
  EXPECT_LT(second.transform().position().x, 10.0f);
}

TEST_F(RailPointControllerTest, DoesNothingWithoutARailLengthOrSpeed) {
  RailPointController& loose = world.CreateGameObject("loose").AddComponent<RailPointController>();
  loose.GoToStart(true);
  RailPointController& parked = Mover(rail);
  parked.speed = 0.0f;
  parked.GoToStart(true);
  // A rail without points has no curves and length 0. A mover on it stays at t = 0 and never
  // counts as completed, so code waiting for completion would wait for ever.
  Rail& empty = MakeRail(world, "empty", {});
  RailPointController& stuck = Mover(empty);
  stuck.GoToStart(false);
  Drive(1.0);
  ExpectNear(loose.transform().position(), {0, 0, 0});
  ExpectNear(loose.ProbePosition(), {0, 0, 0}, "probe is the object itself");
  EXPECT_EQ(parked.CurrentT(), 0.0f);
  EXPECT_EQ(stuck.CurrentT(), 0.0f);
  EXPECT_FALSE(stuck.RailCompleted());
}
