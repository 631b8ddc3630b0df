/*
 * Runs whole trips of vehicles over small rail networks and checks driving, queueing, arrival and
 * clean-up. SetDestination picks the junctions nearest to the vehicle and to the target, puts the
 * vehicle on the first rail and later calls back on arrival; everything in between happens in
 * world steps. Vehicles see each other through the grid's registrations on rails, so parking,
 * unregistering or destroying one changes what the others detect. An obstacle is looked for around
 * a probe point 4 units ahead of the vehicle.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/lumora/rail_system/RailRig.h"
#include "tests/support/ExpectNear.h"

using namespace RailRig;

namespace {

// What a vehicle reported through OnStuckInJam, with the game time of each report.
struct JamLog {
  std::vector<bool> reports;
  std::vector<double> times;
  Platform::Subscription subscription;

  JamLog(RailNavigationAgent& vehicle, const Platform::World& world) {
    // The handler captures this and the world by reference: a log must not be moved or copied
    // while subscribed, nor outlive its world.
    subscription = vehicle.OnStuckInJam.Subscribe([this, &world](bool stuck) {
      reports.push_back(stuck);
      times.push_back(world.GetTime().time());
    });
  }
};

// Steps until the condition holds; false when it did not within seconds.
template <class Condition>
bool RunUntil(Platform::World& world, double seconds, Condition condition) {
  // Counts 60 frames to the second. The condition is tested after each step, so one that already
  // holds still costs a frame.
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
    world.Step(Frame);
    if (condition()) return true;
  }
  return false;
}


}  // namespace

TEST(RailNavigationAgentTest, TripStartsFromStandstillGoesOnAtCruiseAndCrawlsIntoTheEnd) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  Rail& bc = StraightRail(world, "BC", {10, 0, 0}, {20, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab, &bc});
  TestVehicle& vehicle = MakeVehicle(world, grid, "vehicle", {0.3f, 0, 0.2f});
  int arrivals = 0;
  // The target is off the rails; the trip goes to the junction nearest to it, C at (20, 0, 0),
  // just as it starts from A, the one nearest to the vehicle.
  vehicle.SetDestination({19, 0, 1}, true, [&] { ++arrivals; });
  EXPECT_EQ(vehicle.CurrentRail(), &ab);
  ExpectNear(vehicle.transform().position(), {0, 0, 0}, "at the first rail's start");
  EXPECT_EQ(vehicle.GetCurrentSpeed(), 0.0f);

  ASSERT_TRUE(RunUntil(world, 10, [&] { return vehicle.CurrentRail() == &bc; }));
  // The extra step makes the speed come from a frame begun on the second rail, not from the one
  // that changed rails.
  world.Step(Frame);
  EXPECT_EQ(vehicle.GetCurrentSpeed(), 2.0f) << "the second rail starts at cruising speed";
  float lowest = 2.0f;
  ASSERT_TRUE(RunUntil(world, 20, [&] {
    // Sampling stops with the arrival, otherwise the standstill after it would hide the lowest
    // crawling speed of 0.25.
    if (arrivals == 0) lowest = std::min(lowest, vehicle.GetCurrentSpeed());
    return arrivals > 0;
  }));
  EXPECT_GE(lowest, 0.25f - 1e-4f);
  EXPECT_LT(lowest, 0.3f) << "crawled in";
  EXPECT_EQ(arrivals, 1);
  EXPECT_TRUE(vehicle.HasArrived());
  ExpectNear(vehicle.transform().position(), {20, 0, 0}, "at C", 1e-3f);
  EXPECT_EQ(vehicle.RailHistory(), (std::vector<const Rail*>{&ab, &bc}));
  EXPECT_TRUE(grid.IsRailBusy(&bc)) << "rests registered on its last rail";
  EXPECT_FALSE(grid.IsRailBusy(&ab));
  // The vehicle stays at its destination, and further frames must not report the arrival again.
  Advance(world, 2);
  EXPECT_EQ(arrivals, 1);
}

TEST(RailNavigationAgentTest, BrakesBehindAStandingVehicleReportsStuckEachSecondAndGoesOnWhenItClears) {
  Platform::World world;
  Rail& road = StraightRail(world, "road", {0, 0, 0}, {40, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&road});
  TestVehicle& front = MakeVehicle(world, grid, "front", {});
  // Stands 20 units along the road and is registered there, which is what makes it visible to the
  // vehicle behind.
  Park(world, grid, front, road, 20.0f);
  TestVehicle& rear = MakeVehicle(world, grid, "rear", {0, 0, 0});
  JamLog log(rear, world);
  rear.SetDestination({40, 0, 0}, false, {});

  ASSERT_TRUE(RunUntil(world, 20, [&] { return rear.InJam(); }));
  const float gap = front.transform().position().x - rear.transform().position().x;
  // The probe is 4 ahead and the radius 3, so the jam begins when the gap falls below 7. At 2
  // units/s a frame covers about 0.033, so it is noticed well before 6.9.
  EXPECT_LT(gap, 7.0f) << "within 3 of the probe 4 ahead";
  EXPECT_GT(gap, 6.9f) << "as soon as that";
  const double jamStart = world.GetTime().time();
  // Three and a half seconds take in the marks at 1, 2 and 3 s, hence three reports, and stop
  // midway to the fourth.
  Advance(world, 3.5);
  EXPECT_EQ(rear.GetCurrentSpeed(), 0.0f);
  ASSERT_EQ(log.reports, (std::vector<bool>{true, true, true}));
  for (std::size_t i = 0; i < log.times.size(); ++i) EXPECT_NEAR(log.times[i] - jamStart, i + 1.0, 0.02);

  MoverOf(front).ResumeMovement();  // moves off at 2 units/s; 3 ahead of the probe after half a second
  ASSERT_TRUE(RunUntil(world, 2, [&] { return !rear.InJam(); }));
  EXPECT_EQ(log.reports, (std::vector<bool>{true, true, true, false}));
  // The front vehicle has to win back the one unit or so that the rear one rolled while braking,
  // which takes 0.5 s at 2 units/s: 3.5 + 0.5 = 4.0.
  EXPECT_NEAR(log.times.back() - jamStart, 4.0, 0.02);
  Advance(world, 1);
  EXPECT_GT(rear.GetCurrentSpeed(), 0.5f) << "drives on";
}

TEST(RailNavigationAgentTest, JamThatClearsWithinASecondReportsOnlyItsEnd) {
  Platform::World world;
  Rail& road = StraightRail(world, "road", {0, 0, 0}, {60, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&road});
  TestVehicle& front = MakeVehicle(world, grid, "front", {});
  Park(world, grid, front, road, 20.0f);
  TestVehicle& rear = MakeVehicle(world, grid, "rear", {0, 0, 0});
  JamLog log(rear, world);
  rear.SetDestination({60, 0, 0}, false, {});
  ASSERT_TRUE(RunUntil(world, 20, [&] { return rear.InJam(); }));
  // At 20 units/s the front vehicle is out of range within a few frames, long before the first
  // report is due at one second.
  MoverOf(front).speed = 20.0f;
  MoverOf(front).ResumeMovement();
  ASSERT_TRUE(RunUntil(world, 2, [&] { return !rear.InJam(); }));
  EXPECT_EQ(log.reports, (std::vector<bool>{false}));
}

TEST(RailNavigationAgentTest, VehiclesBehindTheProbeOrOutsideTheConeAreNoObstacles) {
  Platform::World world;
  Rail& road = StraightRail(world, "road", {0, 0, 0}, {40, 0, 0});
  Rail& side = StraightRail(world, "side", {6, 0, -10}, {6, 0, 10});  // crosses the road, not joined
  RailNavigationGrid& grid = MakeGrid(world, {&road, &side});
  TestVehicle& between = MakeVehicle(world, grid, "between", {});
  // It is 2 from the probe, inside the radius of 3, but lies backwards from it, so only the angle
  // test rules it out.
  Park(world, grid, between, road, 2.0f);  // between the rear vehicle and its probe
  TestVehicle& rear = MakeVehicle(world, grid, "rear", {0, 0, 0});
  rear.SetDestination({40, 0, 0}, false, {});
  world.Step(Frame);
  EXPECT_FALSE(rear.InJam());
  // Ahead but on another rail: only the vehicle's own rails and junctions count.
  TestVehicle& crossing = MakeVehicle(world, grid, "crossing", {});
  // In the driving direction and soon within the probe's radius, so distance and angle alone would
  // count it as an obstacle.
  Park(world, grid, crossing, side, 10.0f);  // at (6, 0, 0)
  // False here means that the full 3 s passed without a jam in any frame.
  EXPECT_FALSE(RunUntil(world, 3, [&] { return rear.InJam(); }));
}

TEST(RailNavigationAgentTest, DestinationAtTheOwnJunctionArrivesAtOnce) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab});
  TestVehicle& vehicle = MakeVehicle(world, grid, "vehicle", {0.5f, 0, 0});
  int arrivals = 0;
  // Vehicle and target are both nearest to A, so there is nothing to drive: the callback runs
  // inside SetDestination, before any step, and the vehicle is not pulled onto the junction.
  vehicle.SetDestination({-3, 0, 0}, false, [&] { ++arrivals; });
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(vehicle.CurrentRail(), nullptr);
  Advance(world, 1);
  ExpectNear(vehicle.transform().position(), {0.5f, 0, 0}, "did not move");
}

TEST(RailNavigationAgentTest, UnreachableDestinationIsNoRoute) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  // Rails are one-way. Both run into B and none leaves it, so C cannot be reached from A although
  // the tracks touch.
  Rail& cb = StraightRail(world, "CB", {10, 0, 10}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab, &cb});
  TestVehicle& vehicle = MakeVehicle(world, grid, "vehicle", {0, 0, 0});
  try {
    vehicle.SetDestination({10, 0, 10}, false, [] { FAIL() << "no arrival"; });
    FAIL() << "expected no route";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "no route");
  }
  // The failed request must leave the vehicle on no rail.
  EXPECT_EQ(vehicle.CurrentRail(), nullptr);
}

TEST(RailNavigationAgentTest, DestroyedVehicleLeavesEveryRailItEntered) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  Rail& bc = StraightRail(world, "BC", {10, 0, 0}, {20, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab, &bc});
  TestVehicle& vehicle = MakeVehicle(world, grid, "vehicle", {0, 0, 0});
  vehicle.SetDestination({20, 0, 0}, false, {});
  ASSERT_TRUE(RunUntil(world, 10, [&] { return vehicle.CurrentRail() == &bc; }));
  // The vehicle is now on BC, so leaving just the current rail would keep AB busy for ever.
  grid.RegisterOnRail(&ab, &vehicle);  // a stale registration from earlier
  world.Destroy(vehicle.gameObject());
  // The reference is not used after this step; the grid is asked about the rails only.
  world.Step(Frame);
  EXPECT_FALSE(grid.IsRailBusy(&ab));
  EXPECT_FALSE(grid.IsRailBusy(&bc));
}

TEST(RailNavigationAgentTest, SwitchedOffInAJamItDrivesAgainWhenSwitchedOn) {
  Platform::World world;
  Rail& road = StraightRail(world, "road", {0, 0, 0}, {60, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&road});
  TestVehicle& front = MakeVehicle(world, grid, "front", {});
  Park(world, grid, front, road, 20.0f);
  TestVehicle& rear = MakeVehicle(world, grid, "rear", {0, 0, 0});
  rear.SetDestination({60, 0, 0}, false, {});
  ASSERT_TRUE(RunUntil(world, 20, [&] { return rear.InJam(); }));
  rear.gameObject().SetActive(false);
  // The rear vehicle gets no frame in which it could see the road clear, so the jam can end only
  // through the switching itself.
  grid.UnregisterFromRail(&road, &front);  // the obstacle goes while it is off
  rear.gameObject().SetActive(true);
  // Checked before any step: the jam is forgotten at once, not at the next look ahead.
  EXPECT_FALSE(rear.InJam());
  Advance(world, 2);
  // Shows that the brake went with the jam; clearing the flag alone would leave the vehicle
  // standing.
  EXPECT_GT(rear.GetCurrentSpeed(), 1.0f);
}
