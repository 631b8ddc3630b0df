/*
 * Checks the life of a table: seats are taken, a finished meal frees its seat and leaves trash,
 * and a character walking in carries the trash away. Trash makes a table dirty, and a dirty table
 * is not offered to customers even if its chairs are free. The tables manager picks among the
 * bought tables only, and a cleaned table lets the cashier queue decide again about a waiting
 * head. Characters have to enter the table's area anew to act on it, so the tests move them in and
 * out.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/ServiceRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Clients::Customer;
using GAME::Clients::CustomerPhase;
using GAME::Tables::Table;
using Platform::Vector3;

TEST(TableTest, StaysAvailableWhileAChairIsFreeAndSeatsInChairOrder) {
  ServiceRig rig;
  Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 2);
  rig.Wire();
  rig.Run(0.1);
  const GAME::Tables::TableSeat first = table.UseTable();
  EXPECT_EQ(first.chairID, 0);
  EXPECT_EQ(first.chair, table.chairsTransform[0].Get());
  EXPECT_TRUE(table.IsAvailable()) << "one of two chairs taken";
  const GAME::Tables::TableSeat second = table.UseTable();
  EXPECT_EQ(second.chairID, 1);
  EXPECT_FALSE(table.IsAvailable());
  // A full table also returns chairID 0, the same as its first chair. Only the null chair tells
  // the two apart, so callers must test the chair.
  const GAME::Tables::TableSeat none = table.UseTable();
  EXPECT_EQ(none.chairID, 0);
  EXPECT_EQ(none.chair, nullptr);
  EXPECT_EQ(table.SeatsCounter(), 2) << "a full table changes nothing";

  // A payment of 0 leaves no trash, so the table stays clean and chair 0 can be given out again
  // while chair 1 is still taken.
  table.ClientClearedTable(0, 0);
  EXPECT_EQ(table.UseTable().chairID, 0) << "the freed chair is the first free one again";
}

// Trash per meal = ⌈payment / 5⌉, each item at the table point.
TEST(TableTest, AMealLeavesOneTrashItemPerStartedFiveCoins) {
  // Pairs of payment and expected trash around the steps of five: 5 still gives 1 item, 6 gives 2
  // and 11 gives 3.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {4, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}};
  for (const auto& [payment, trash] : cases) {
    ServiceRig rig;
    Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 2);
    rig.Wire();
    rig.Run(0.1);
    // Takes a seat first, so that clearing brings the seat count from 1 back to 0.
    table.UseTable();
    table.ClientClearedTable(0, payment);
    EXPECT_EQ(table.TrashCounter(), trash) << payment;
    ASSERT_EQ(table.TrashItems().size(), static_cast<std::size_t>(trash)) << payment;
    for (const auto& item : table.TrashItems()) {
      EXPECT_EQ(item->resourceType, ResourceList::Trash);
      ExpectNear(item->transform().position(), table.tablePoint->position(), "trash of " + std::to_string(payment));
    }
    EXPECT_EQ(table.IsDirty(), trash > 0) << payment;
    EXPECT_EQ(table.SeatsCounter(), 0);
  }
}

TEST(TableTest, ADirtyTableIsSkippedAlthoughAChairIsFreeAndOnlyBoughtTablesTakePart) {
  // Two tables count as bought although three are added, so the last one has to be left out.
  ServiceRig rig(2);
  Table& first = rig.AddTable("First", {5.0f, 0.0f, 5.0f}, 2);
  Table& second = rig.AddTable("Second", {5.0f, 0.0f, 9.0f}, 2);
  Table& notBought = rig.AddTable("NotBought", {5.0f, 0.0f, 13.0f}, 2);
  rig.Wire();
  rig.Run(0.1);
  EXPECT_EQ(rig.tablesManager->GetAvailableTable(), &first) << "the earliest bought free table";
  EXPECT_EQ(rig.tablesManager->GetDirtyTable(), nullptr);
  first.MakeTableDirty(1);  // as a meal would, without a seat
  first.ClientClearedTable(1, 1);
  EXPECT_TRUE(first.IsDirty());
  EXPECT_EQ(rig.tablesManager->GetAvailableTable(), &second);
  EXPECT_EQ(rig.tablesManager->GetDirtyTable(), &first.transform());
  // Both chairs are taken, so the second table is full and the first is still dirty. The third is
  // free, yet the manager returns null rather than a table that is not bought.
  second.UseTable();
  second.UseTable();
  EXPECT_EQ(rig.tablesManager->GetAvailableTable(), nullptr) << "the third table is not bought";
  EXPECT_TRUE(notBought.IsAvailable());
}

TEST(TableTest, ABagTakesAllTrashAtOnceExceptACooksAndTheQueueDecidesAgain) {
  ServiceRig rig(1);
  Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 2);
  GAME::Player::PlayerBag& cook = rig.AddCharacter("Cook", {20.0f, 0.0f, 20.0f}, true);
  // The kind is set before Wire. It is the only thing that keeps this character from taking the
  // trash in the walk-in below.
  cook.aIHelper->aiType = GAME::Basic::AIType::Cooker;
  GAME::Player::PlayerBag& player = rig.AddCharacter("Player", {20.0f, 0.0f, -20.0f});
  rig.Wire();
  rig.Run(0.1);
  table.UseTable();
  table.ClientClearedTable(0, 11);  // 3 trash items
  ASSERT_EQ(table.TrashItems().size(), 3u);

  // A head that wants a table waits: no table is free while the only one is dirty.
  Customer* waiting = nullptr;
  // A head that wants no table leaves when ClientAction runs. One that is still the head
  // afterwards is waiting, and up to 30 are tried to find it.
  for (int i = 0; i < 30 && !waiting; ++i) {
    Customer& head = rig.ServedHead(ResourceList::Bun, 1);
    rig.cashierLine->ClientAction();
    if (rig.cashierLine->GetCurrentClient() == &head) waiting = &head;
  }
  ASSERT_NE(waiting, nullptr);

  cook.transform().SetPosition({5.0f, 0.0f, 5.0f});
  rig.Run(0.1);
  EXPECT_EQ(cook.ItemCounter(), 0) << "cooks leave the trash";
  EXPECT_EQ(table.TrashCounter(), 3);

  // The player's bag takes all three at once, whatever its fill level.
  for (int i = 0; i < 4; ++i) {
    Platform::GameObject& bun = rig.world.Instantiate(*ItemTemplate("bun.json"), {0, 0, 0}, Platform::Math::Identity);
    player.AddResourceItem(*bun.GetComponent<GAME::Resources::ResourceItem>());
  }
  player.transform().SetPosition({5.0f, 0.0f, 5.0f});
  rig.Run(0.1);
  EXPECT_EQ(player.ItemCounter(), 7);
  EXPECT_EQ(player.ResourceItems().back()->resourceType, ResourceList::Trash);
  EXPECT_EQ(table.TrashCounter(), 0);
  EXPECT_TRUE(table.TrashItems().empty());
  // The walk-in re-ran the decision: with the table clean the head is seated or sent off.
  EXPECT_TRUE(waiting->Phase() == CustomerPhase::WalkingToChair || waiting->Phase() == CustomerPhase::WalkingOut);

  // Leaving and coming back makes a second walk-in; standing still at the table would prove
  // nothing about a clean one.
  player.transform().SetPosition({20.0f, 0.0f, -20.0f});
  rig.Run(0.1);
  player.transform().SetPosition({5.0f, 0.0f, 5.0f});
  rig.Run(0.1);
  EXPECT_EQ(player.ItemCounter(), 7) << "a clean table gives nothing";
}

TEST(TableTest, TrashTakenIntoABagProposesThrowingItAway) {
  const std::pair<int, int> cases[] = {{1, 16}, {0, 15}};  // trash items, the tutorial's step after the walk-in
  for (const auto& [trash, step] : cases) {
    ServiceRig rig(1);
    Table& table = rig.AddTable("Table", {5.0f, 0.0f, 5.0f}, 2);
    GAME::Player::PlayerBag& player = rig.AddCharacter("Player", {20.0f, 0.0f, -20.0f});
    GAME::Tutorial::TutorialManager& tutorial = rig.AddTutorial(15);  // ClearTable
    rig.Wire();
    rig.Run(0.3);
    // Called directly, without a seat or a payment, so the amount of trash can be chosen freely.
    // With 0 items the bag receives nothing and the tutorial stays at step 15.
    table.MakeTableDirty(trash);
    player.transform().SetPosition({5.0f, 0.0f, 5.0f});
    rig.Run(0.1);
    EXPECT_EQ(tutorial.GetStep(), step) << trash << " trash items";
  }
}
