/*
 * Builds small networks of one-way rails and checks how the grid turns them into junctions,
 * searches routes and picks the next rail, and how it detects vehicles in the way. Init derives
 * the junctions from the rail ends, and routes, next-rail choices and obstacle tests near a
 * junction all rest on them. A route comes as a list of rails or in a compact form, and both must
 * lead to the same choices. Occupancy is explicit: a vehicle counts on a rail once it is
 * registered there, wherever it stands. Init replaces the junctions, so node pointers and compact
 * routes from before it must not be used afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "tests/lumora/rail_system/RailRig.h"
#include "tests/support/ExpectNear.h"

using namespace RailRig;

namespace {

// Keeps the order of the rails, since the order of a route is part of what the tests check.
std::vector<std::string> Names(const std::vector<Rail*>& rails) {
  std::vector<std::string> names;
  for (const Rail* rail : rails) names.push_back(rail->gameObject().name());
  return names;
}

// The junction nearest to a point (the tests place points right on junctions).
const RailNode* At(const RailNavigationGrid& grid, Vector3 position) { return grid.GetNearestRailNode(position).get(); }

}  // namespace

TEST(RailNavigationGridTest, RailEndsWithinTheToleranceShareAJunction) {
  struct Case {
    float gap;
    std::size_t junctions;
  };
  // MakeGrid's default tolerance is 0.1. Ends at 10 and 10.05 merge, giving junctions at 0, 10 and
  // 20; ends at 10 and 10.15 stay apart, giving four.
  for (const Case& c : {Case{0.05f, 3}, Case{0.15f, 4}}) {
    Platform::World world;
    Rail& first = StraightRail(world, "first", {0, 0, 0}, {10, 0, 0});
    Rail& second = StraightRail(world, "second", {10 + c.gap, 0, 0}, {20, 0, 0});
    RailNavigationGrid& grid = MakeGrid(world, {&first, &second});
    EXPECT_EQ(grid.RailNodes().size(), c.junctions) << "gap " << c.gap;
    const RailNode* middle = grid.GetNodeAtEndOfRail(first).get();
    ASSERT_NE(middle, nullptr);
    // Merged, the second rail leaves from this junction; apart, the first rail simply ends there.
    EXPECT_EQ(middle->Outputs.size(), c.gap < 0.1f ? 1u : 0u);
  }
}

TEST(RailNavigationGridTest, ChainRouteIsFoundBackwardsFromTheDestination) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  Rail& bc = StraightRail(world, "BC", {10, 0, 0}, {20, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab, &bc});
  const RailNode* a = At(grid, {0, 0, 0});
  const RailNode* c = At(grid, {20, 0, 0});
  const std::vector<Rail*> route = grid.GetRouteRails(a, c);
  // The search starts at the destination, so the rail to drive first stands last.
  EXPECT_EQ(Names(route), (std::vector<std::string>{"BC", "AB"}));

  Rail* next = nullptr;
  // Starts as the opposite of the expected value, so the check fails if the call leaves it unset.
  bool endOfTrack = true;
  EXPECT_TRUE(grid.TryToGetNextRail(a, c, route, next, endOfTrack));
  EXPECT_EQ(next, &ab);
  EXPECT_FALSE(endOfTrack);
  // At the destination there is nothing left to drive: no rail, and the end of the track is
  // reported.
  EXPECT_FALSE(grid.TryToGetNextRail(c, c, route, next, endOfTrack));
  EXPECT_EQ(next, nullptr);
  EXPECT_TRUE(endOfTrack);
  EXPECT_EQ(grid.GetNodeAtEndOfRail(ab).get(), At(grid, {10, 0, 0}));

  const RailRoute compact = grid.GetRoute(a, c);
  EXPECT_TRUE(grid.TryToGetNextRail(a, c, compact, next, endOfTrack));
  EXPECT_EQ(next, &ab);
  grid.Init();  // a new network: a route made on the old one leads nowhere
  // Both junctions are looked up again because Init has made new ones; only the compact route is
  // out of date here.
  EXPECT_FALSE(grid.TryToGetNextRail(At(grid, {0, 0, 0}), At(grid, {20, 0, 0}), compact, next, endOfTrack));
  EXPECT_EQ(next, nullptr);
  // False tells a route that leads nowhere from an arrival, which gives true above.
  EXPECT_FALSE(endOfTrack);
}

TEST(RailNavigationGridTest, ForkPrefersAFreeRailElseTheOneFoundFirst) {
  Platform::World world;
  Rail& straight = StraightRail(world, "straight", {0, 0, 0}, {10, 0, 0});
  // Joins the same two junctions as the straight rail but bows to the side, so both are valid
  // choices from a to b.
  Rail& bend = MakeRail(world, "bend", {{{0, 0, 0}, {1, 0, 1}, 3.0f}, {{10, 0, 0}, {1, 0, -1}, 3.0f}});
  RailNavigationGrid& grid = MakeGrid(world, {&straight, &bend});
  // Stands 30 units away from both rails: only registration makes a rail busy, not position.
  TestVehicle& other = MakeVehicle(world, grid, "other", {0, 0, 30});
  const RailNode* a = At(grid, {0, 0, 0});
  const RailNode* b = At(grid, {10, 0, 0});
  const std::vector<Rail*> route = grid.GetRouteRails(a, b);
  ASSERT_EQ(Names(route), (std::vector<std::string>{"straight", "bend"}));

  Rail* next = nullptr;
  bool endOfTrack = false;
  grid.RegisterOnRail(&straight, &other);
  EXPECT_TRUE(grid.TryToGetNextRail(a, b, route, next, endOfTrack));
  EXPECT_EQ(next, &bend) << "the free one";
  grid.RegisterOnRail(&bend, &other);
  EXPECT_TRUE(grid.TryToGetNextRail(a, b, route, next, endOfTrack));
  EXPECT_EQ(next, &straight) << "all busy: the first found";
  // The bend is still busy, so the straight rail is now both the free one and the first found.
  grid.UnregisterFromRail(&straight, &other);
  EXPECT_TRUE(grid.TryToGetNextRail(a, b, route, next, endOfTrack));
  EXPECT_EQ(next, &straight);
  EXPECT_FALSE(grid.IsRailBusy(&straight));
}

TEST(RailNavigationGridTest, UnreachableDestinationIsNoRouteNotTheEnd) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  // Runs from C to B, so C can be left but never reached: rails are followed in their own
  // direction only.
  Rail& cb = StraightRail(world, "CB", {10, 0, 10}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab, &cb});
  const RailNode* a = At(grid, {0, 0, 0});
  const RailNode* c = At(grid, {10, 0, 10});
  EXPECT_TRUE(grid.GetRouteRails(a, c).empty());
  // Both outputs start with wrong values, to show that a failed call clears them.
  Rail* next = &ab;
  bool endOfTrack = true;
  EXPECT_FALSE(grid.TryToGetNextRail(a, c, grid.GetRoute(a, c), next, endOfTrack));
  EXPECT_EQ(next, nullptr);
  EXPECT_FALSE(endOfTrack);
  // A dead end is the end of the track.
  const RailNode* b = At(grid, {10, 0, 0});
  // AB and CB both arrive at B and none leaves, so the end of the track is reported even though
  // the route is empty.
  EXPECT_FALSE(grid.TryToGetNextRail(b, c, grid.GetRoute(a, c), next, endOfTrack));
  EXPECT_TRUE(endOfTrack);
}

TEST(RailNavigationGridTest, LoopUpstreamOfTheDestinationEndsTheSearch) {
  Platform::World world;
  // XY and YX form a circle through X, and XD leads from it to the destination.
  Rail& xy = MakeRail(world, "XY", {{{0, 0, 10}, {1, 0, 1}, 3.0f}, {{10, 0, 10}, {1, 0, -1}, 3.0f}});
  Rail& yx = MakeRail(world, "YX", {{{10, 0, 10}, {-1, 0, -1}, 3.0f}, {{0, 0, 10}, {-1, 0, 1}, 3.0f}});
  Rail& xd = StraightRail(world, "XD", {0, 0, 10}, {0, 0, 0});
  Rail& ad = StraightRail(world, "AD", {-10, 0, 0}, {0, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&xy, &yx, &xd, &ad});
  const RailNode* a = At(grid, {-10, 0, 0});
  const RailNode* d = At(grid, {0, 0, 0});
  // From D the search follows XD to X, YX to Y and XY back to X, which it has already visited; it
  // then returns to D for AD. Without that stop it would go round the circle forever. The circle's
  // rails are listed although A cannot reach them.
  EXPECT_EQ(Names(grid.GetRouteRails(a, d)), (std::vector<std::string>{"XD", "YX", "XY", "AD"}));
}

// The choice that vehicles make from their compact route, without the list,
// must be the list's choice, whatever the network, the trip and the traffic.
TEST(RailNavigationGridTest, ChoiceWithoutTheRouteListMatchesTheListOnRandomNetworks) {
  // Fixed seeds give the same networks on each run, and the seed in a failure message is enough to
  // repeat it.
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Platform::World world;
    Platform::Random random(seed);
    std::vector<Rail*> rails;
    constexpr int Size = 4;
    const auto at = [](int x, int z) { return Vector3(10.0f * x, 0.0f, 10.0f * z); };
    for (int x = 0; x < Size; ++x) {
      for (int z = 0; z < Size; ++z) {
        // Looks only towards higher x and z, so each pair of neighbours is handled once.
        for (const auto& [dx, dz] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (x + dx >= Size || z + dz >= Size) continue;
          // Read as two bits: 1 adds the forward rail and 2 the backward one, so 3 adds both and
          // may create loops.
          const int kind = random.Range(0, 4);  // none, forwards, backwards, both
          // The rail from (1, 2) to (2, 2) is named "12x+", and its reverse "12x-".
          const std::string name = std::to_string(x) + std::to_string(z) + (dx ? "x" : "z");
          if (kind & 1) rails.push_back(&StraightRail(world, name + "+", at(x, z), at(x + dx, z + dz)));
          if (kind & 2) rails.push_back(&StraightRail(world, name + "-", at(x + dx, z + dz), at(x, z)));
        }
      }
    }
    RailNavigationGrid& grid = MakeGrid(world, rails);
    TestVehicle& traffic = MakeVehicle(world, grid, "traffic", {0, 0, -50});
    for (Rail* rail : rails) {
      // Makes some rails busy, so that the preference for free rails is compared as well.
      if (random.Range(0, 3) == 0) grid.RegisterOnRail(rail, &traffic);
    }
    for (const auto& start : grid.RailNodes()) {
      for (const auto& destination : grid.RailNodes()) {
        const std::vector<Rail*> route = grid.GetRouteRails(start.get(), destination.get());
        const RailRoute compact = grid.GetRoute(start.get(), destination.get());
        // Tries every junction, also those off the route, as a vehicle may ask from a place its
        // route does not pass.
        for (const auto& here : grid.RailNodes()) {
          Rail* expected = nullptr;
          Rail* got = nullptr;
          bool expectedEnd = false;
          bool gotEnd = false;
          // The answer from the list is the reference; the rail, the result and the end flag must
          // all agree.
          const bool expectedFound = grid.TryToGetNextRail(here.get(), destination.get(), route, expected, expectedEnd);
          const bool found = grid.TryToGetNextRail(here.get(), destination.get(), compact, got, gotEnd);
          ASSERT_EQ(found, expectedFound) << "seed " << seed;
          ASSERT_EQ(got, expected) << "seed " << seed;
          ASSERT_EQ(gotEnd, expectedEnd) << "seed " << seed;
        }
      }
    }
  }
}

TEST(RailNavigationGridTest, NearestJunctionPrefersTheEarlierOnATie) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab});
  // Both ends are 5 units away, and the start of the rail wins. At 5.1 the distances are 5.1 and
  // 4.9, so the far end does.
  ExpectNear(grid.GetNearestRailNode({5, 0, 0})->Position, {0, 0, 0}, "tie");
  ExpectNear(grid.GetNearestRailNode({5.1f, 0, 0})->Position, {10, 0, 0}, "nearer to B");
  // A grid without rails is valid: its lookups give null instead of throwing.
  RailNavigationGrid& empty = MakeGrid(world, {});
  EXPECT_EQ(empty.GetNearestRailNode({0, 0, 0}), nullptr);
  EXPECT_EQ(empty.GetNodeAtEndOfRail(ab), nullptr);
}

TEST(RailNavigationGridTest, BrokenNetworksAreRefusedWithTheRailNamed) {
  Platform::World world;
  Rail& first = StraightRail(world, "first", {0, 0, 0}, {10, 0, 0});
  Rail& second = StraightRail(world, "second", {10.15f, 0, 0}, {20, 0, 0});
  // Starts 0.075 from both 10 and 10.15. Those two are 0.15 apart and stay separate junctions, yet
  // this end is within the tolerance of 0.1 of each, so it belongs to neither clearly.
  Rail& between = StraightRail(world, "between", {10.075f, 0, 0}, {10.075f, 0, 10});
  // Made empty because MakeGrid calls Init itself, which would throw outside the try block.
  RailNavigationGrid& grid = MakeGrid(world, {});
  for (Rail* rail : {&first, &second, &between}) grid.rails.emplace_back(rail);
  try {
    grid.Init();
    FAIL() << "an end near two junctions";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("'between'"), std::string::npos) << error.what();
  }
  // A refused network leaves no junctions behind, rather than a half-built set.
  EXPECT_TRUE(grid.RailNodes().empty());
  // The same rail listed twice is refused, and so is an empty reference further down.
  grid.rails = {Platform::Ref<Rail>(first), Platform::Ref<Rail>(first)};
  EXPECT_THROW(grid.Init(), std::invalid_argument);
  grid.rails = {Platform::Ref<Rail>(first), Platform::Ref<Rail>()};
  EXPECT_THROW(grid.Init(), std::invalid_argument);
}

TEST(RailNavigationGridTest, AutoDetectedRailsAreRebuiltAtInit) {
  Platform::World world;
  Platform::GameObject& object = world.CreateGameObject("Grid");
  // The rails are children of the grid's object, which is where automatic detection finds them.
  StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0}, &object.transform());
  Rail& moved = StraightRail(world, "BC", {10, 0, 0}, {20, 0, 0}, &object.transform());
  StraightRail(world, "off", {50, 0, 0}, {60, 0, 0}, &object.transform()).gameObject().SetActive(false);
  // BC-point1 is the end point of BC. Its curve was already built by MakeRail, so moving the point
  // alone does not change it.
  world.FindObject("BC-point1")->transform().SetPosition({10, 0, 10});  // rebuilt by Init
  RailNavigationGrid& grid = object.AddComponent<RailNavigationGrid>();
  grid.autoDetectRails = true;
  grid.Init();
  EXPECT_EQ(grid.rails.size(), 2u) << "active rails only";
  // AB and the moved BC give junctions at (0, 0, 0), (10, 0, 0) and (10, 0, 10); the inactive rail
  // would have added two more.
  EXPECT_EQ(grid.RailNodes().size(), 3u);
  ExpectNear(moved.GetPosition(1.0f), {10, 0, 10}, "", 1e-3f);
}

TEST(RailNavigationGridTest, ObstacleTestIsStrictAboutRadiusAndAngle) {
  Platform::World world;
  Rail& ab = StraightRail(world, "AB", {0, 0, 0}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&ab});
  TestVehicle& asking = MakeVehicle(world, grid, "asking", {0, 0, 0});
  // Faces +x, so the angles of the cases are measured from that axis at the probe.
  asking.transform().SetRotation(Platform::Math::LookRotation({1, 0, 0}));
  TestVehicle& other = MakeVehicle(world, grid, "other", {0, 0, 0});
  const std::vector<RailNavigationAgent*> list{&asking, &other};
  const Vector3 probe{4, 0, 0};
  // Just inside the limit of 90 degrees: 2 units off at this angle is about (0.035, 0, 2.0).
  const float radians89 = 89.0f * Platform::Math::Deg2Rad;
  struct Case {
    Vector3 offset;  // from the probe
    bool obstacle;
  };
  const Case cases[] = {
      {{2.999f, 0, 0}, true},
      {{3, 0, 0}, false},  // exactly at the radius
      {{2 * std::cos(radians89), 0, 2 * std::sin(radians89)}, true},
      {{0, 0, 2}, false},  // exactly 90 degrees off
      {{-1, 0, 0}, false},  // between the vehicle and its probe
  };
  for (const Case& c : cases) {
    other.transform().SetPosition(probe + c.offset);
    // The arguments 0 and 1 are the range of t along the rail, 3 is the radius and 90 the angle
    // limit.
    EXPECT_EQ(RailNavigationGrid::ObstacleOnRailList(asking, 0, 1, probe, 3, 90, list), c.obstacle)
        << c.offset.x << ", " << c.offset.z;
  }
  other.transform().SetPosition(probe);
  EXPECT_FALSE(RailNavigationGrid::ObstacleOnRailList(asking, 0, 1, probe, 3, 90, {&asking})) << "not itself";
  EXPECT_FALSE(RailNavigationGrid::ObstacleOnRailList(asking, 0.5f, 1, probe, 3, 90, list)) << "t = 0 is outside";
  // This call looks at the vehicles registered on the rail; the other one stands on the probe but
  // was never registered.
  EXPECT_FALSE(grid.IsObstacleOnRail(ab, asking, 0, probe, 3, 90)) << "nobody registered";
}

TEST(RailNavigationGridTest, NearNodeCountsTheEndsOfArrivingAndTheStartsOfLeavingRails) {
  Platform::World world;
  Rail& west = StraightRail(world, "west", {-10, 0, 0}, {0, 0, 0});
  Rail& south = StraightRail(world, "south", {0, 0, -10}, {0, 0, 0});
  Rail& east = StraightRail(world, "east", {0, 0, 0}, {10, 0, 0});
  RailNavigationGrid& grid = MakeGrid(world, {&west, &south, &east});
  // West and south end here and east starts here, so one lookup gives the junction shared by all
  // three.
  const RailNode& junction = *grid.GetNodeAtEndOfRail(west);
  TestVehicle& asking = MakeVehicle(world, grid, "asking", {});
  TestVehicle& arriving = MakeVehicle(world, grid, "arriving", {});
  TestVehicle& leaving = MakeVehicle(world, grid, "leaving", {});
  Park(world, grid, asking, south, 5.0f);    // facing +z, probe 4 ahead at (0, 0, −1)
  Park(world, grid, arriving, west, 8.0f);   // 2 units before the junction
  Park(world, grid, leaving, east, 1.5f);    // 1.5 units after it
  const Vector3 probe{0, 0, -1};
  // Checks the setup first: the angle limit is measured from this direction, so a wrong rotation
  // would make the cases meaningless.
  ExpectNear(asking.transform().forward(), {0, 0, 1}, "asking faces the junction", 1e-5f);

  struct Case {
    const char* what;
    TestVehicle* present;  // the one other vehicle left registered
    float threshold;
    float radiusOut;
    bool obstacle;
  };
  // The arriving vehicle is 2 units before the junction, inside a threshold of 3 but outside 1.
  // The leaving one is 1.5 units past it and about 1.8 from the probe, the root of 1.5² + 1², so
  // an outgoing radius of 2.25 includes it and 1.5 does not.
  const Case cases[] = {
      {"arriving within the last 3 units", &arriving, 3, 2.25f, true},
      {"arriving outside the last unit", &arriving, 1, 2.25f, false},
      {"leaving within the first 3 units and 2.25 of the probe", &leaving, 3, 2.25f, true},
      {"leaving beyond the outgoing radius", &leaving, 3, 1.5f, false},
      {"leaving outside the first unit", &leaving, 1, 2.25f, false},
  };
  for (const Case& c : cases) {
    // Both are taken off first, so that only the vehicle of this case can be the obstacle. From
    // the second case on, one of them is already off its rail, and the loop relies on
    // unregistering it again having no effect.
    grid.UnregisterFromRail(&west, &arriving);
    grid.UnregisterFromRail(&east, &leaving);
    grid.RegisterOnRail(c.present == &arriving ? &west : &east, c.present);
    EXPECT_EQ(grid.IsObstacleNearNode(junction, asking, c.threshold, probe, 3, c.radiusOut, 90), c.obstacle) << c.what;
  }
}
