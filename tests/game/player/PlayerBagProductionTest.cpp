/*
 * Checks how a bag hands items to production: hubs that feed several input places, ovens with
 * cells, and piles that are mined. Each test loads a bag away from the target, moves the character
 * into its volume, and follows which items leave, when, and where they end up. The bag has a
 * countdown between give-aways, so tests that need an immediate first hand-over wait after loading
 * until it has run out. Several tests also leave, switch off or destroy something midway, to show
 * when a give-away that has begun must end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "game/production/WorkableProduction.h"
#include "platform/core/Log.h"
#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Player::PlayerBag;
using GAME::Resources::ResourceItem;
using GAME::Warehouse::WarehousePlace;
using Platform::Vector3;

namespace {

// Compares identity, not kind, so two items of the same kind can be told apart.
bool Carried(const PlayerBag& bag, const ResourceItem* item) {
  for (const auto& entry : bag.ResourceItems()) {
    if (entry.Get() == item) return true;
  }
  return false;
}

}  // namespace

TEST(PlayerBagProductionTest, HubFillsEachInputPlaceInTurnBottomMostFirstAndNeverGoesBack) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  WarehousePlace& buns = rig.AddRemotePlace("Buns", ResourceList::Bun, 0, true);
  // The order of this list is the order of service: flour first, then buns, whatever lies lowest
  // in the bag.
  auto& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour, &buns}, nullptr);
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  // Items are returned bottom first: items[0] and items[2] are the buns, items[1] is the sack
  // between them.
  const std::vector<ResourceItem*> items = rig.Load(bag, {ResourceList::Bun, ResourceList::FlourSack, ResourceList::Bun});
  rig.Run(0.5);  // the bag's countdown is spent: the first step is immediate

  bag.transform().SetPosition(hub.transform().position());
  const double start = rig.Now();
  std::vector<std::pair<const ResourceItem*, double>> given;
  while (rig.Now() - start < 1.5) {
    // The carried items are noted before each frame and compared afterwards, so every item that
    // leaves is recorded with its order and time.
    std::vector<const ResourceItem*> before;
    for (const auto& entry : bag.ResourceItems()) before.push_back(entry.Get());
    rig.world.Step(StorageRig::FRAME);
    for (const ResourceItem* item : before) {
      if (!Carried(bag, item)) given.emplace_back(item, rig.Now() - start);
    }
  }
  ASSERT_EQ(given.size(), 3u);
  EXPECT_EQ(given[0].first, items[1]) << "the flour place is served first";
  EXPECT_EQ(given[1].first, items[0]) << "then the bottom-most bun";
  EXPECT_EQ(given[2].first, items[2]);
  // One step is spent moving on to the bun place.
  EXPECT_NEAR(given[1].second - given[0].second, 0.4, StorageRig::PACE_SLACK * 2);
  // The second bun goes to the same place, so a single interval separates it from the first.
  EXPECT_NEAR(given[2].second - given[1].second, 0.2, StorageRig::PACE_SLACK);
  EXPECT_EQ(flour.ItemInWarehouse(), 1);
  EXPECT_EQ(buns.ItemInWarehouse(), 2);
  EXPECT_EQ(items[0]->transform().parent(), &buns.transform());

  // Past its last place the give-away is over: a new sack stays on the back.
  const ResourceItem* late = rig.Load(bag, {ResourceList::FlourSack})[0];
  rig.Run(1.0);
  EXPECT_TRUE(Carried(bag, late));
}

TEST(PlayerBagProductionTest, MachineLoadsTwoSecondsAfterTheEntryEvenIfTheCharacterLeft) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  auto& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour});
  auto& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, &machine);
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  rig.Load(bag, {ResourceList::FlourSack});
  rig.Run(0.5);

  // The countdown is spent, so the sack goes in the frame of the entry.
  bag.transform().SetPosition(hub.transform().position());
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 1.0);
  const double entered = rig.Now();
  // The character leaves right after the hand-over, so the loading below cannot depend on it still
  // standing there.
  bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return machine.ResourceInMachine()[0] == 1; }, 4.0);
  // The delay counts from the entry, which is the moment the sack arrived because the first
  // hand-over is immediate.
  EXPECT_NEAR(rig.Now() - entered, 2.0, StorageRig::PACE_SLACK);
  // The sack moved on from the input place into the machine, so it is not counted twice.
  EXPECT_EQ(flour.ItemInWarehouse(), 0);
}

TEST(PlayerBagProductionTest, OvenRefusalStopsTheGiveAwayUntilTheOvenIsEnteredAgain) {
  ProductionRig rig;
  // A single cell makes the oven refuse the second tray, which is the refusal this test is about.
  auto& oven = rig.AddOven({5.0f, 0.0f, 0.0f}, ResourceList::TrayBaguette, ResourceList::Baguette, 1);
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  // The bun at the bottom must be skipped; items[1] is the lower tray and items[2] the upper one.
  const std::vector<ResourceItem*> items =
      rig.Load(bag, {ResourceList::Bun, ResourceList::TrayBaguette, ResourceList::TrayBaguette});
  rig.Run(0.5);

  bag.transform().SetPosition(oven.transform().position());
  rig.Run(1.0);
  EXPECT_FALSE(Carried(bag, items[1])) << "the lower tray went into the only cell";
  EXPECT_EQ(items[1]->transform().parent(), oven.ovenCells[0].point.Get());
  EXPECT_TRUE(Carried(bag, items[2]));
  EXPECT_TRUE(Carried(bag, items[0])) << "a bun is not the oven's kind";

  rig.Run(6.5);  // baked; the products wait in the cell's place
  // Taking the products out frees the only cell. Without this, the check below would show only
  // that the oven is full, not that the refusal ended the give-away.
  for (int i = 0; i < 4; ++i) oven.ovenCells[0].warehouse->RemoveItem();
  rig.Run(1.0);
  EXPECT_TRUE(Carried(bag, items[2])) << "standing on after the refusal gives nothing";

  bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
  // The time spent outside lets the leave register, so the next move counts as a new entry.
  rig.Run(0.1);
  bag.transform().SetPosition(oven.transform().position());
  rig.Run(0.5);
  EXPECT_FALSE(Carried(bag, items[2]));
  // Only the bun is left once the second tray has been accepted.
  EXPECT_EQ(bag.ItemCounter(), 1);
}

TEST(PlayerBagProductionTest, SwitchingTheBagOffStopsItsHubAndOvenGiveAways) {
  // Switched off inside a hub's or an oven's volume, the bag hears no leave:
  // carried away and switched on again, it must not hand out from afar.
  const std::function<void(PlayerBag&, bool)> switches[] = {
      [](PlayerBag& bag, bool on) { bag.gameObject().SetActive(on); },
      [](PlayerBag& bag, bool on) { bag.SetEnabled(on); },
  };
  for (const auto& turn : switches) {
    ProductionRig rig;
    WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
    auto& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, nullptr);
    // Two cells leave room for the second tray, so it stays in the bag only because the give-away
    // ended, not because the oven is full.
    auto& oven = rig.AddOven({-5.0f, 0.0f, 0.0f}, ResourceList::TrayBaguette, ResourceList::Baguette, 2);
    PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
    rig.Run(0.1);
    rig.Load(bag, {ResourceList::FlourSack, ResourceList::FlourSack});
    rig.Run(0.5);
    bag.transform().SetPosition(hub.transform().position());
    // Stops at the first sack, while the second is still waiting to be given.
    rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 1.0);
    turn(bag, false);
    // 30 units along z is far from both the hub at x = 5 and the oven at x = -5.
    bag.transform().SetPosition({0.0f, 0.0f, 30.0f});
    rig.Run(0.1);
    turn(bag, true);
    // One second spans about five give-away intervals, enough for a forgotten give-away to show
    // itself.
    rig.Run(1.0);
    EXPECT_EQ(flour.ItemInWarehouse(), 1) << "nothing handed to the hub from afar";
    EXPECT_EQ(bag.ItemCounter(), 1);

    bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig.Run(0.1);
    const std::vector<ResourceItem*> trays = rig.Load(bag, {ResourceList::TrayBaguette, ResourceList::TrayBaguette});
    rig.Run(0.5);
    bag.transform().SetPosition(oven.transform().position());
    // Either tray may go first; only the number handed over matters here.
    rig.RunUntil([&] { return !Carried(bag, trays[0]) || !Carried(bag, trays[1]); }, 1.0);
    turn(bag, false);
    bag.transform().SetPosition({0.0f, 0.0f, 30.0f});
    rig.Run(0.1);
    turn(bag, true);
    rig.Run(1.0);
    // The two results add up as 0 or 1 each, so a sum of 1 means exactly one tray was given before
    // the switch.
    EXPECT_EQ(Carried(bag, trays[0]) + Carried(bag, trays[1]), 1) << "nothing handed to the oven from afar";
  }
}

TEST(PlayerBagProductionTest, LeavingAPileThatIsNotExhaustedSwitchesItsMiningOff) {
  ProductionRig rig;
  Platform::GameObject& object = rig.world.CreateGameObject("Pile");
  // The pile stays inactive while its collider and values are set, so it starts with its final
  // settings.
  object.SetActive(false);
  object.transform().SetPosition({5.0f, 0.0f, 0.0f});
  auto& trigger = object.AddComponent<Platform::SphereCollider>();
  trigger.isTrigger = true;
  trigger.radius = 1.0f;
  auto& pile = object.AddComponent<GAME::Production::WorkableProduction>();
  pile.qtyInFull = 5;
  // Mining takes 10 s and the test lasts about 0.4 s, so the pile cannot run out and stop by
  // itself.
  pile.miningTime = 10.0f;
  object.SetActive(true);
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // Mining is switched on directly, so the bag's entry and leave are the only other influences on
  // it.
  pile.Triggered(true, nullptr);

  bag.transform().SetPosition(pile.transform().position());
  rig.Run(0.2);
  EXPECT_TRUE(pile.MiningActive()) << "entering changes nothing";
  bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
  rig.Run(0.2);
  EXPECT_FALSE(pile.MiningActive());
}

TEST(PlayerBagProductionTest, HubGoneWhileGivingRaisesWarehouseNotFound) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  auto& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, nullptr);
  PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  // The hub accepts only the sack, so the bun keeps the bag from being empty when the hub
  // disappears.
  rig.Load(bag, {ResourceList::Bun, ResourceList::FlourSack});
  bag.transform().SetPosition(hub.transform().position());
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 1.0);
  // Capturing starts after the first hand-over, so the message must come from the bag's next
  // attempt, after the hub is gone.
  Platform::LogCapture log;
  rig.world.Destroy(hub.gameObject());
  rig.Run(0.5);
  EXPECT_TRUE(log.Contains("Warehouse not found"));
  EXPECT_EQ(bag.ItemCounter(), 1) << "the bun stays";
}
