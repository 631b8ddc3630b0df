/*
 * Checks the hub that joins delivery places, their labels and a machine. A player's bag unloads
 * into a place at the hub, the label shows stock against need, and the machine later pulls units
 * from the same place. Both directions change the label, but only a delivery plays the pop. The
 * other tests cover the distance at which the panel shows and the rule that a busy machine is not
 * asked to load.
 */
#include <gtest/gtest.h>

#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Scripts::Warehouse::WarehouseWrapper;
using GAME::Warehouse::WarehousePlace;

namespace {

// Label colours for enough stock and for too little. Channels run from 0 to 1, hence the division
// of the 8-bit values by 255.
const Platform::Color GREEN{0.0f, 198.0f / 255.0f, 60.0f / 255.0f, 1.0f};
const Platform::Color NEAR_BLACK{20.0f / 255.0f, 20.0f / 255.0f, 20.0f / 255.0f, 1.0f};

}  // namespace

TEST(WarehouseWrapperTest, DeliveriesCountUpWithAPopAndMachinePullsRefreshWithout) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  auto& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour});
  WarehouseWrapper& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, &machine);
  GAME::Player::PlayerBag& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  // A reference, so the later checks read the label as it is at that moment.
  const auto& view = hub.warehouseViewItems[0];
  rig.Run(0.5);
  EXPECT_EQ(view.valueText->text, "0/1") << "the machine's first load refreshed the label";
  EXPECT_EQ(view.valueText->color, NEAR_BLACK);
  EXPECT_FALSE(view.checkItem->activeSelf());

  rig.Load(bag, {ResourceList::FlourSack, ResourceList::FlourSack});
  // The player starts 5 units away from the hub, so unloading begins only after this move.
  bag.transform().SetPosition(hub.transform().position());
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 1.0);
  EXPECT_EQ(view.valueText->text, "1/1");
  EXPECT_EQ(view.valueText->color, GREEN);
  EXPECT_TRUE(view.checkItem->activeSelf());
  EXPECT_EQ(view.iconAnimator->TriggerCount("pop"), 1);
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 2; }, 1.0);
  // The first number is the stock and the second what the machine needs. Stock may exceed the
  // need, and each delivered unit pops once.
  EXPECT_EQ(view.valueText->text, "2/1");
  EXPECT_EQ(view.iconAnimator->TriggerCount("pop"), 2);

  // The machine loads 2 s after the entry, then pulls the next unit after its product.
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 3.0);
  EXPECT_EQ(view.valueText->text, "1/1");
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 0; }, 3.0);
  EXPECT_EQ(view.valueText->text, "0/1");
  EXPECT_EQ(view.valueText->color, NEAR_BLACK);
  EXPECT_FALSE(view.checkItem->activeSelf());
  EXPECT_EQ(view.iconAnimator->TriggerCount("pop"), 2) << "pulls do not pop";
}

TEST(WarehouseWrapperTest, PanelShowsWithinFourUnitsOfThePlayer) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  WarehouseWrapper& hub = rig.AddHub({0.0f, 0.0f, 0.0f}, {&flour}, nullptr);
  Platform::GameObject& player = rig.world.CreateGameObject("Player");
  Platform::GameObject& mediatorObject = rig.world.CreateGameObject("PlayerMediator");
  // The mediator is kept inactive until its player transform is set, so it does not start without
  // one.
  mediatorObject.SetActive(false);
  auto& mediator = mediatorObject.AddComponent<GAME::Player::PlayerMediator>();
  mediator.playerTransform = player.transform();
  mediatorObject.SetActive(true);
  InjectField(hub, "_playerMediator", mediator);

  // The limit is inclusive: exactly 4 units still shows the panel, 4.01 hides it. One frame after
  // each move is enough to update the flag.
  const std::pair<float, bool> cases[] = {{3.0f, true}, {4.0f, true}, {4.01f, false}, {10.0f, false}};
  for (const auto& [distance, shown] : cases) {
    player.transform().SetPosition({0.0f, 0.0f, distance});
    rig.world.Step(StorageRig::FRAME);
    EXPECT_EQ(hub.warehouseViewAnimator->GetBool("show"), shown) << "at " << distance;
  }
}

TEST(WarehouseWrapperTest, MachineIsAskedToLoadOnlyWhileIdle) {
  ProductionRig rig;
  WarehousePlace& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  auto& machine = rig.AddMachine("Mixer", ResourceList::Dough, {&flour});
  WarehouseWrapper& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, &machine);
  // Lets the machine get through its start while the place is still empty, so the unit added next
  // stays there.
  rig.Run(0.1);
  flour.AddItem({0.0f, 0.0f, 0.0f});
  machine.isWorking = true;
  // The machine is marked as working, so this call must leave the unit in the place.
  hub.StartResourceMachine();
  EXPECT_EQ(flour.ItemInWarehouse(), 1);
  machine.isWorking = false;
  hub.StartResourceMachine();
  EXPECT_EQ(flour.ItemInWarehouse(), 0);
  // Loading happens within the call, with no frame in between: the unit left the place and is
  // counted for the machine's single input.
  EXPECT_EQ(machine.ResourceInMachine(), (std::vector<std::int32_t>{1}));
}
