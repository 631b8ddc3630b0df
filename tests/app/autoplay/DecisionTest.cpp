#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Errand.h"
#include "app/autoplay/FreePlayStrategy.h"
#include "app/autoplay/PlaceMemory.h"
#include "app/autoplay/Sight.h"
#include "app/autoplay/TutorialStrategy.h"

using App::Autoplay::Errand;
using App::Autoplay::FreePlayStrategy;
using App::Autoplay::PlaceMemory;
using App::Autoplay::SeenFill;
using App::Autoplay::SeenGoods;
using App::Autoplay::SeenLabel;
using App::Autoplay::Sight;
using App::Autoplay::TutorialStrategy;
using Platform::Vector3;

// Decisions made from plain sights, without a world: what to stand for, and
// what a place is good for.
namespace {

Sight At(double time, Vector3 player, std::vector<std::string> carried = {}) {
  Sight sight;
  sight.time = time;
  sight.hasPlayer = true;
  sight.player = player;
  sight.carried = std::move(carried);
  sight.money = 0;
  return sight;
}

// Stands at where while the stack goes from before to after, as two looks:
// what memory learns of the place.
void StandWhile(PlaceMemory& memory, double& t, Vector3 where, std::vector<std::string> before,
                std::vector<std::string> after) {
  for (auto* carried : {&before, &after}) {
    Sight sight = At(t += 0.1, where, *carried);
    sight.standingIn = {where};
    memory.Observe(sight);
  }
}

}  // namespace

// A cash desk serves only while someone stands at it: its dial moving beside
// the spot keeps the player there, one far off does not, and once the dial
// stops the player leaves after its patience.
TEST(DecisionTest, AProgressDisplayMovingBesideTheSpotKeepsThePlayerStanding) {
  struct Case {
    Vector3 display;
    bool staysAtTenSeconds;
  };
  for (const Case& c : {Case{{1.5f, 0.0f, 0.0f}, true}, Case{{6.0f, 0.0f, 0.0f}, false}}) {
    Errand errand(Vector3{0.0f}, 0.3f, 3.0, 0.0);
    bool standing = true;
    for (int tenth = 0; tenth <= 100 && standing; ++tenth) {
      Sight sight = At(tenth * 0.1, Vector3{0.0f});
      sight.fills.push_back({static_cast<float>(tenth % 12) / 12.0f, c.display});
      standing = errand.Continue(sight);
    }
    EXPECT_EQ(standing, c.staysAtTenSeconds) << c.display.x;
    EXPECT_EQ(errand.filled(), c.staysAtTenSeconds);
    EXPECT_FALSE(errand.achieved()) << "nothing was given or taken";
  }
  Errand errand(Vector3{0.0f}, 0.3f, 3.0, 0.0);
  double left = -1.0;
  for (int tenth = 0; tenth <= 200 && left < 0.0; ++tenth) {
    Sight sight = At(tenth * 0.1, Vector3{0.0f});
    sight.fills.push_back({std::min(tenth, 50) / 50.0f, {1.0f, 0.0f, 0.0f}});  // full after 5 s
    if (!errand.Continue(sight)) left = sight.time;
  }
  EXPECT_NEAR(left, 8.0, 0.15) << "three seconds after the dial stopped";
}

// A spot inside furniture is never reached, but a walk that ended beside it
// counts as standing there.
TEST(DecisionTest, AWalkThatEndedBesideASpotInsideFurnitureCountsAsThere) {
  Errand errand(Vector3{0.0f}, 0.3f, 2.0, 0.0);
  Sight sight = At(0.0, {1.2f, 0.0f, 0.0f});
  EXPECT_TRUE(errand.Continue(sight));
  EXPECT_FALSE(errand.reached());
  sight.time = 0.1;
  sight.arrivedAt = Vector3{0.0f};
  EXPECT_TRUE(errand.Continue(sight));
  EXPECT_TRUE(errand.reached());
}

// What the player learns: the bin takes anything but only trash is meant for
// it, a place that hands goods out takes none of them in while one that
// turns goods into others takes them, and trash lying on a place like one
// that gave trash before is fetched first.
TEST(DecisionTest, TheBinIsForTrashASupplyIsNoTakerAndTrashIsClearedFirst) {
  PlaceMemory memory;
  const Vector3 bin{10.0f, 0.0f, 0.0f};
  const Vector3 shelf{0.0f, 0.0f, 10.0f};
  const Vector3 counter{-10.0f, 0.0f, 0.0f};
  const Vector3 workTable{-10.0f, 0.0f, 10.0f};
  const Vector3 doughShelf{-10.0f, 0.0f, 20.0f};
  const Vector3 table{0.0f, 0.0f, -10.0f};
  const Vector3 otherTable{5.0f, 0.0f, -10.0f};
  double t = 0.0;
  const auto look = [&](Vector3 where, std::vector<std::string> carried) {
    Sight sight = At(t += 0.1, where, std::move(carried));
    sight.standingIn = {where};
    sight.places = {{"Table", table, true}, {"Table", otherTable, true}};
    memory.Observe(sight);
  };
  look(shelf, {});
  look(shelf, {"Coffee", "Coffee", "Coffee"});  // the shelf gives coffee
  look(counter, {"Coffee", "Coffee", "Coffee"});
  look(counter, {"Coffee"});                    // the counter takes it
  look(table, {"Coffee"});
  look(table, {"Coffee", "Trash"});             // a table gives trash
  look(bin, {"Coffee", "Trash"});
  look(bin, {});                                // the bin takes everything
  look(doughShelf, {"Dough"});
  look(workTable, {"Dough"});
  look(workTable, {});
  look(workTable, {"Tray"});                    // the work table turns dough into trays

  ASSERT_TRUE(memory.TakerOf("Dough", counter, t).has_value());
  EXPECT_EQ(*memory.TakerOf("Dough", counter, t), workTable) << "a place that gives trays still takes dough";
  EXPECT_FALSE(memory.TakerOf("Tray", counter, t).has_value()) << "nor does it take back what it gives";

  ASSERT_TRUE(memory.TakerOf("Coffee", bin, t).has_value());
  EXPECT_EQ(*memory.TakerOf("Coffee", bin, t), counter) << "neither the bin nor a place that gives";
  ASSERT_TRUE(memory.TakerOf("Trash", counter, t).has_value());
  EXPECT_EQ(*memory.TakerOf("Trash", counter, t), bin);
  EXPECT_EQ(memory.Bin(), bin);

  Sight sight = At(t, Vector3{0.0f});
  sight.places = {{"Table", table, true}, {"Table", otherTable, true}};
  sight.goods = {SeenGoods{3, shelf}, SeenGoods{1, otherTable}};
  ASSERT_TRUE(memory.Supply(sight).has_value());
  EXPECT_EQ(*memory.Supply(sight), otherTable) << "trash on a table never cleared before comes first";
}

// Customers' bubbles say what they wait for: the supply of that comes first,
// and so does the supply of what it is made from.
TEST(DecisionTest, GoodsACustomerAsksForAreFetchedFirst) {
  const Vector3 flour{0.0f, 0.0f, 10.0f};
  const Vector3 mixer{0.0f, 0.0f, 20.0f};
  const Vector3 beans{10.0f, 0.0f, 0.0f};
  const Vector3 machine{20.0f, 0.0f, 0.0f};
  const Vector3 counter{30.0f, 0.0f, 0.0f};
  const Vector3 customer{30.0f, 0.0f, 3.0f};
  struct Case {
    bool machineEmpty;
    Vector3 expected;
  };
  for (const Case& c : {Case{false, machine}, Case{true, beans}}) {
    PlaceMemory memory;
    double t = 0.0;
    StandWhile(memory, t, flour, {}, {"FlourSack"});
    StandWhile(memory, t, mixer, {"FlourSack"}, {});
    StandWhile(memory, t, beans, {}, {"CoffeeSack"});
    StandWhile(memory, t, machine, {"CoffeeSack"}, {"Coffee"});  // the machine makes coffee from beans
    StandWhile(memory, t, counter, {"Coffee"}, {});
    memory.Visited(flour, 1.0);  // longest ago: fetched first without a bubble
    memory.Visited(beans, 5.0);
    memory.Visited(machine, 6.0);
    if (c.machineEmpty) memory.RestUntil(machine, 100.0);
    Sight sight = At(t, Vector3{0.0f});
    EXPECT_EQ(memory.Supply(sight), flour);
    sight.places = {{"Coffee x2", customer, true}};
    EXPECT_EQ(memory.Supply(sight), c.expected) << c.machineEmpty;
  }
}

// "Take the dough and knead it at the work table": once the dough came at
// the marker and nothing more happens, the player goes on to the sign the
// line names, not to the one it names only by the way.
TEST(DecisionTest, AfterTheTargetTheTutorialGoesOnToThePlaceTheLineNames) {
  PlaceMemory memory;
  TutorialStrategy tutorial(memory);
  const Vector3 dough{0.0f};
  const Vector3 workTable{4.0f, 0.0f, 0.0f};
  const Vector3 oven{-4.0f, 0.0f, 0.0f};
  std::vector<std::string> carried;
  std::optional<App::Autoplay::Intent> intent;
  for (int tenth = 0; tenth < 200; ++tenth) {
    if (tenth == 10) carried = {"Dough", "Dough"};
    Sight sight = At(tenth * 0.1, dough, carried);
    sight.tutorialText = "Take the dough and knead it at the work table";
    sight.marker = dough;
    sight.places = {{"Dough", dough, true}, {"Work table", workTable, true}, {"Oven", oven, true}};
    intent = tutorial.Decide(sight);
    if (intent && glm::length(intent->where - dough) > 0.5f) break;
  }
  ASSERT_TRUE(intent.has_value());
  EXPECT_LT(glm::length(intent->where - workTable), 0.01f);
}

// A step that waits on the game (a guest to eat at the table it asks to
// clear) lets the other strategies play, and calls the player back as soon
// as what lies at the target changes, not only when their time is up.
TEST(DecisionTest, TheTutorialComesBackWhenWhatLiesAtItsTargetChanges) {
  const Vector3 table{5.0f, 0.0f, 0.0f};
  for (const bool guestLeaves : {false, true}) {
    SCOPED_TRACE(guestLeaves ? "the guest leaves trash" : "nothing changes");
    PlaceMemory memory;
    TutorialStrategy tutorial(memory);
    std::optional<double> helpedFrom;
    std::optional<double> calledBack;
    for (int tenth = 0; tenth < 400 && !calledBack; ++tenth) {
      const double time = tenth * 0.1;
      Sight sight = At(time, table);
      sight.tutorialText = "A guest left trash: clear the table";
      sight.marker = table;
      // The guest's food lies on the table, then its trash once helpedFrom + 2 s.
      sight.goods = {{helpedFrom && guestLeaves && time > *helpedFrom + 2.0 ? 1 : 3, table}};
      const bool decided = tutorial.Decide(sight).has_value();
      if (!decided && !helpedFrom) helpedFrom = time;
      if (decided && helpedFrom) calledBack = time;
    }
    ASSERT_TRUE(helpedFrom.has_value());
    ASSERT_TRUE(calledBack.has_value());
    if (guestLeaves) {
      EXPECT_NEAR(*calledBack - *helpedFrom, 2.0, 0.25);
    } else {
      EXPECT_NEAR(*calledBack - *helpedFrom, TutorialStrategy::kHelpAlong, 0.25);
    }
  }
}

// A cash desk is a post the player staffs, until someone else does: its dial
// seen moving while the player stands far off leaves it to them, and it is
// staffed again once the dial has stood still for a while. A post whose dial
// stood still while staffed is due less often.
TEST(DecisionTest, APostAHelperStaffsIsLeftToTheHelper) {
  PlaceMemory memory;
  const Vector3 desk{0.0f, 0.0f, 0.0f};
  const Vector3 away{12.0f, 0.0f, 0.0f};
  memory.LearnPost(desk);
  memory.Staffed(desk, 0.0);
  const auto look = [&](double time, Vector3 player, float fill) {
    Sight sight = At(time, player);
    sight.fills = {SeenFill{fill, {0.0f, 0.0f, 1.5f}}};
    memory.Observe(sight);
  };
  look(1.0, away, 0.0f);
  EXPECT_EQ(memory.PostDue(20.0, 10.0, 30.0), desk) << "nobody else works it yet";
  look(2.0, desk, 0.5f);
  look(3.0, desk, 0.9f);
  EXPECT_EQ(memory.PostDue(20.0, 10.0, 30.0), desk) << "the player's own serving says nothing of others";
  look(4.0, away, 0.2f);  // the dial moves with the player far off: a hired cashier
  EXPECT_FALSE(memory.PostDue(20.0, 10.0, 30.0).has_value());
  EXPECT_FALSE(memory.PostDue(60.0, 10.0, 30.0).has_value());
  EXPECT_EQ(memory.PostDue(PlaceMemory::kTendedFor + 5.0, 10.0, 30.0), desk) << "the dial stood still since";

  memory.Staffed(desk, 100.0, false);
  EXPECT_FALSE(memory.PostDue(120.0, 10.0, 30.0).has_value()) << "idle the last time: due after 30 s";
  EXPECT_EQ(memory.PostDue(131.0, 10.0, 30.0), desk);
}

// Back in a saved game the player has learnt nothing: a labelled zone with a
// progress display beside it is tried as a post, one that gives or takes
// goods or one already learnt is not, and a try is not repeated at once.
TEST(DecisionTest, AZoneWithADisplayIsTriedAsAPostAfterARestart) {
  PlaceMemory memory;
  const Vector3 desk{0.0f, 0.0f, 0.0f};
  const Vector3 oven{10.0f, 0.0f, 0.0f};
  const Vector3 sign{-10.0f, 0.0f, 0.0f};  // a sign without a display
  Sight sight = At(0.0, {5.0f, 0.0f, 5.0f});
  sight.places = {{"Cash desk", desk, true}, {"Oven", oven, true}, {"Exit", sign, true}};
  sight.fills = {SeenFill{0.0f, {0.0f, 0.0f, 1.5f}}, SeenFill{0.0f, {10.0f, 0.0f, 1.0f}}};
  Sight atOven = At(0.1, oven, {"Tray"});
  atOven.standingIn = {oven};
  memory.Observe(atOven);
  atOven.time = 0.2;
  atOven.carried.clear();
  memory.Observe(atOven);  // the oven takes trays
  sight.time = 1.0;
  EXPECT_EQ(memory.PostToTry(sight, 60.0), desk);
  memory.TriedPost(desk, 1.0);
  sight.time = 30.0;
  EXPECT_FALSE(memory.PostToTry(sight, 60.0).has_value()) << "tried a moment ago";
  sight.time = 62.0;
  EXPECT_EQ(memory.PostToTry(sight, 60.0), desk);
  memory.LearnPost(desk);
  EXPECT_FALSE(memory.PostToTry(sight, 60.0).has_value()) << "a post known is staffed, not tried";
}

// The stack changing near the spot on the way in (a table hands its trash
// over from its edge) ends the errand as done, but only the way the spot
// trades: far off it is someone else's, and on the way to a purchase zone or
// to a place goods are brought to, a shelf passed on the way gave them.
TEST(DecisionTest, TheStackChangingNearTheSpotOnTheWayInEndsTheErrand) {
  using Trade = Errand::Trade;
  struct Case {
    Trade trade;
    float from;
    std::vector<std::string> carried;  // after the change; one item before
    bool itsDoing;
  };
  const std::vector<Case> cases = {
      {Trade::Any, 2.0f, {"Tray", "Trash"}, true},        {Trade::Any, 6.0f, {"Tray", "Trash"}, false},
      {Trade::Gives, 2.0f, {"Tray", "Trash"}, true},      {Trade::Takes, 2.0f, {}, true},
      {Trade::Takes, 2.0f, {"Tray", "Baguette"}, false},  {Trade::None, 2.0f, {"Tray", "Baguette"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "trade " << static_cast<int>(c.trade) << " from " << c.from << " with "
                                    << c.carried.size());
    Errand errand(Vector3{0.0f}, 0.3f, 2.0, 0.0, c.trade);
    EXPECT_TRUE(errand.Continue(At(0.0, {c.from + 1.0f, 0.0f, 0.0f}, {"Tray"})));
    EXPECT_EQ(errand.Continue(At(0.1, {c.from, 0.0f, 0.0f}, c.carried)), !c.itsDoing);
    EXPECT_EQ(errand.achieved(), c.itsDoing);
  }
}

// Free play from sights alone. Coins far off wait while there is work (a pile
// a hired cashier fills would call the player back all the time), but not for
// more than half a minute, and near ones are taken on the way. Trash another
// took from a table before the player got there is not waited for.
TEST(DecisionTest, FreePlayPicksCoinsUpNowAndThenAndLeavesTakenTrash) {
  const Vector3 pile{20.0f, 0.0f, 0.0f};
  const Vector3 flour{0.0f, 0.0f, 10.0f};
  const Vector3 mixer{0.0f, 0.0f, 20.0f};
  const Vector3 table{10.0f, 0.0f, 10.0f};
  const Vector3 bin{10.0f, 0.0f, -10.0f};
  PlaceMemory memory;
  double t = 0.0;
  StandWhile(memory, t, flour, {}, {"FlourSack"});
  StandWhile(memory, t, mixer, {"FlourSack"}, {});
  StandWhile(memory, t, table, {}, {"Trash"});
  StandWhile(memory, t, bin, {"Trash"}, {});
  const auto sightAt = [&](double time, Vector3 player) {
    Sight sight = At(time, player);
    sight.places = {{"Flour", flour, true}, {"Mixer", mixer, true}, {"Table", table, true}, {"Bin", bin, true}};
    return sight;
  };
  const auto goesTo = [](std::optional<App::Autoplay::Intent> intent) {
    return intent ? intent->where : Vector3{-999.0f};
  };

  FreePlayStrategy play(memory);
  Sight sight = sightAt(10.0, Vector3{0.0f});
  sight.coins = {pile};
  EXPECT_EQ(goesTo(play.Decide(sight)), pile) << "coins never picked up before";
  Sight there = sightAt(10.1, pile);
  there.coins = {pile};
  play.Decide(there);
  there.time = 10.2;
  there.money = 12;
  play.Decide(there);
  there.time = 11.0;
  there.coins.clear();
  EXPECT_EQ(goesTo(play.Decide(there)), flour) << "nothing else to do: the supply";
  play.Interrupted();

  sight = sightAt(20.0, Vector3{0.0f});
  sight.coins = {pile};
  EXPECT_EQ(goesTo(play.Decide(sight)), flour) << "coins picked up 10 s ago, far off";
  play.Interrupted();
  sight.coins = {Vector3{3.0f, 0.0f, 0.0f}};
  EXPECT_EQ(goesTo(play.Decide(sight)), sight.coins[0]) << "coins on the way";
  play.Interrupted();
  sight.coins = {pile};
  sight.time = 11.0 + FreePlayStrategy::kCoinsEvery;
  EXPECT_EQ(goesTo(play.Decide(sight)), pile) << "half a minute since";
  play.Interrupted();

  sight.coins.clear();
  sight.goods = {SeenGoods{2, table}};
  EXPECT_EQ(goesTo(play.Decide(sight)), table) << "trash lies on the table";
  sight.time += 0.1;
  sight.goods.clear();  // a waiter took the trash
  EXPECT_EQ(goesTo(play.Decide(sight)), flour) << "taken before the player got there";
}
