/*
 * Tests a table at which a character standing inside its trigger turns input items into finished
 * ones. The physics step that reports the entry makes the character the worker; while there is
 * input, the timer then runs item by item, with the animation, the dust and the progress image
 * following the work. Leaving drops the unfinished time, and a second character inside is ignored.
 * Because entry and exit come from physics, tests run a few frames after moving a character before
 * they check the table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Player::PlayerBag;
using GAME::Production::WorkTable;
using Platform::Vector3;

namespace {

// A table at (5, 0, 0) that makes baguette trays from dough, with shortcuts to both of its places.
struct TableRig : ProductionRig {
  TableRig() : table(AddWorkTable({5.0f, 0.0f, 0.0f}, ResourceList::Dough, ResourceList::TrayBaguette)) {}

  // The input place sits on the table's own object, whereas finished items go to the separate
  // finishWarehousePlace.
  GAME::Warehouse::WarehousePlace& Input() { return *table.GetComponent<GAME::Warehouse::WarehousePlace>(); }
  int Output() { return table.finishWarehousePlace->ItemInWarehouse(); }
  void Feed(int count) {
    for (int i = 0; i < count; ++i) Input().AddItem(table.transform().position());
  }
  // Reads the animator of the character, not of the table, so it tells which of several characters
  // is working.
  static bool Working(const PlayerBag& bag) { return bag.GetComponent<Platform::Animator>()->GetBool("working"); }

  WorkTable& table;
};

}  // namespace

TEST(WorkTableTest, ThreeItemsAreDoneInAboutFifteenSecondsThenTheWorkStops) {
  TableRig rig;
  rig.Feed(3);
  // Starts two units away from the table, so that the move below is a real entry.
  PlayerBag& bag = rig.AddCharacter("Player", {5.0f, 0.0f, -2.0f});
  rig.Run(0.1);
  // Half a unit to the left of the table, so facing it means looking along +x, which the forward
  // check relies on.
  bag.transform().SetPosition({4.5f, 0.0f, 0.0f});
  rig.RunUntil([&] { return rig.table.IsActive(); }, 0.1);  // the next physics step reports the entry
  const double entered = rig.Now();
  EXPECT_TRUE(rig.table.IsActive());
  EXPECT_TRUE(TableRig::Working(bag));
  EXPECT_FALSE(bag.playerBagTransformPoint->gameObject().activeSelf()) << "the stack is hidden while working";
  EXPECT_TRUE(rig.table.dustParticle->isPlaying());
  EXPECT_NEAR(bag.transform().forward().x, 1.0f, 1e-5f) << "turned to face the table";

  std::vector<double> done;
  // Steps frame by frame and notes the time whenever the output grows. It runs to 16 s, past the
  // 15 s that three items need, so the state after the last one is seen too.
  while (rig.Now() - entered < 16.0) {
    const int before = rig.Output();
    rig.world.Step(StorageRig::FRAME);
    if (rig.Output() > before) done.push_back(rig.Now() - entered);
    // The second item starts at about 5 s, so at 7.5 s it is 2.5 of 5 seconds along, a fill of
    // 0.5.
    if (rig.Now() - entered > 7.5 && rig.Now() - entered < 7.52) {
      EXPECT_TRUE(rig.table.progressImage->enabled());
      EXPECT_NEAR(rig.table.progressImage->fillAmount, 0.5f, 0.02f) << "half of the second item";
    }
  }
  ASSERT_EQ(done.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // Each item takes 5 s and the frame after; float sums may need one more.
    EXPECT_NEAR(done[i], 5.0 * static_cast<double>(i + 1), 0.05 * static_cast<double>(i + 1)) << "item " << i;
  }
  EXPECT_EQ(rig.Input().ItemInWarehouse(), 0);
  EXPECT_FALSE(TableRig::Working(bag)) << "an empty input stops the work";
  EXPECT_TRUE(bag.playerBagTransformPoint->gameObject().activeSelf());
  EXPECT_FALSE(rig.table.dustParticle->isPlaying());
  EXPECT_FALSE(rig.table.progressImage->enabled());
  EXPECT_TRUE(rig.table.IsActive()) << "still occupied until the character leaves";
}

TEST(WorkTableTest, LeavingInTheMiddleOfAnItemDiscardsItsTime) {
  TableRig rig;
  rig.Feed(1);
  PlayerBag& bag = rig.AddCharacter("Player", {5.0f, 0.0f, -2.0f});
  rig.Run(0.1);
  bag.transform().SetPosition({5.0f, 0.0f, 0.0f});
  // Three of the five seconds are worked before leaving; the item is not done.
  rig.Run(3.0);
  bag.transform().SetPosition({5.0f, 0.0f, -2.0f});
  rig.Run(0.05);
  EXPECT_FALSE(rig.table.IsActive());
  EXPECT_EQ(rig.table.Timer(), 0.0f);
  EXPECT_FALSE(TableRig::Working(bag));
  EXPECT_FALSE(rig.table.dustParticle->isPlaying());

  bag.transform().SetPosition({5.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return rig.table.IsActive(); }, 0.1);
  const double took = rig.RunUntil([&] { return rig.Output() == 1; }, 6.0);
  // If the 3 seconds had been kept, about 2 more would do. One frame is allowed for because the
  // measuring starts after the frame in which the table became active.
  EXPECT_GE(took, 5.0 - StorageRig::FRAME) << "the item starts over";
}

TEST(WorkTableTest, OnlyTheFirstCharacterInWorksTheTable) {
  TableRig rig;
  rig.Feed(2);
  PlayerBag& helper = rig.AddCharacter("Helper", {5.0f, 0.0f, -2.0f}, true);
  PlayerBag& player = rig.AddCharacter("Player", {5.0f, 0.0f, 2.0f});
  rig.Run(0.1);
  // The helper goes in 0.1 s before the player, so the order of entry is certain, and both then
  // stand inside at once.
  helper.transform().SetPosition({5.0f, 0.0f, -0.5f});
  rig.Run(0.1);
  player.transform().SetPosition({5.0f, 0.0f, 0.5f});
  rig.Run(1.0);
  EXPECT_EQ(rig.table.Worker(), helper.GetComponent<GAME::Player::CharacterAnimator>());
  EXPECT_TRUE(TableRig::Working(helper));
  EXPECT_FALSE(TableRig::Working(player));
  // Read before the player leaves: a larger value afterwards shows that the helper's item was
  // neither stopped nor reset.
  const float timer = rig.table.Timer();

  player.transform().SetPosition({5.0f, 0.0f, 2.0f});
  rig.Run(0.05);
  EXPECT_TRUE(rig.table.IsActive()) << "the second one's leaving changes nothing";
  EXPECT_GT(rig.table.Timer(), timer);
  EXPECT_TRUE(TableRig::Working(helper));
}

TEST(WorkTableTest, StateReportListsEachTable) {
  TableRig rig;
  rig.Feed(1);
  PlayerBag& bag = rig.AddCharacter("Player", {5.0f, 0.0f, 0.0f});
  rig.Run(1.0);
  const nlohmann::json tables = Platform::StateReport::Build(rig.world)["workTables"];
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0]["name"], "WorkTable");
  EXPECT_EQ(tables[0]["active"], true);
  EXPECT_EQ(tables[0]["worker"], bag.gameObject().name());
  // Slightly less than the second that was run, since the timer starts only once physics has
  // reported the character.
  EXPECT_GT(tables[0]["timer"].get<float>(), 0.9f);
}
