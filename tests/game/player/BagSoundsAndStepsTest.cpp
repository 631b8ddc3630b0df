/*
 * Checks that moving items sounds the right clip on the right source and moves the tutorial on.
 * Each rig starts the tutorial at a given step, the places and bags are wired to the services, and
 * then one item is picked up, handed over, thrown away or created. An event may propose several
 * steps, but the tutorial takes only the one that directly follows its current step, so each
 * expected value is the start plus one.
 */
#include <gtest/gtest.h>

#include "tests/game/ServicesRig.h"

using GAME::Basic::ResourceList;

namespace {

using Rig = ServicesRig<StorageRig>;

}  // namespace

TEST(BagSoundsAndStepsTest, APickUpSoundsAndProposesEveryCarryingStep) {
  // BackToMixer, GoToOven, GoToStand and BackToCoffeeMachine follow a pick-up.
  for (const int start : {3, 6, 8, 12}) {
    Rig rig(start);
    // A stored count of one, set before the place is created, allows a single pick-up, so the
    // sound and the step both come from it.
    rig.store->SetInt("WarehousePlaceValue_Dough_2", 1);
    rig.Wire(rig.AddPlace("Dough", ResourceList::Dough, {0.0f, 0.0f, 0.0f}));
    rig.Run(0.3);  // past the start-up guard
    // The bag starts 5 units away and moves onto the place only once wired, so the pick-up cannot
    // happen before the services are listening.
    auto& bag = rig.AddCharacter("Player", {5.0f, 0.0f, 0.0f});
    rig.Wire(bag);
    bag.transform().SetPosition({0.0f, 0.0f, 0.0f});
    rig.RunUntil([&] { return bag.ItemCounter() == 1; }, 1.0);
    EXPECT_EQ(rig.Sounding(0), "AddItem") << "a quick sound, on source 0";
    EXPECT_EQ(rig.tutorial->GetStep(), start + 1) << "from step " << start;
  }
}

TEST(BagSoundsAndStepsTest, GivingToAPlaceSoundsAndProposesToCash) {
  Rig rig(9);
  auto& stand = rig.AddPlace("Stand", ResourceList::Baguette, {6.0f, 0.0f, 0.0f},
                             [](GAME::Warehouse::WarehousePlace& p) { p.onlyReceive = true; });
  rig.Wire(stand);
  auto& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Wire(bag);
  rig.Run(0.3);
  bag.AddResourceItem(*rig.world.Instantiate(*ItemTemplate("baguette.json"), {0.0f, 0.0f, 0.0f},
                                             Platform::Math::Identity)
                           .GetComponent<GAME::Resources::ResourceItem>());
  rig.Run(0.3);  // the pick-up proposes carrying steps; none of them follows step 9
  ASSERT_EQ(rig.tutorial->GetStep(), 9);
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return stand.ItemInWarehouse() == 1; }, 1.0);
  EXPECT_EQ(rig.Sounding(0), "GiveItem");
  EXPECT_EQ(rig.tutorial->GetStep(), 10);
}

TEST(BagSoundsAndStepsTest, TheTrashBinSoundsLongAndProposesBuyTable1) {
  // BuyTable1 has to follow step 16 directly, which makes 17 the proof that the throw proposed it.
  Rig rig(16);
  rig.Wire(*rig.AddTrashBin({6.0f, 0.0f, 0.0f}).GetComponent<GAME::Warehouse::TrashBag>());
  auto& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Wire(bag);
  rig.Run(0.3);
  bag.AddResourceItem(*rig.world.Instantiate(*ItemTemplate("trash.json"), {0.0f, 0.0f, 0.0f},
                                             Platform::Math::Identity)
                           .GetComponent<GAME::Resources::ResourceItem>());
  rig.Run(0.1);
  bag.transform().SetPosition({6.0f, 0.0f, 0.0f});
  rig.RunUntil([&] { return bag.ItemCounter() == 0; }, 1.0);
  EXPECT_EQ(rig.Sounding(1), "Garbage") << "a long sound, on the first idle source from 1";
  EXPECT_EQ(rig.tutorial->GetStep(), 17);
}

TEST(BagSoundsAndStepsTest, ANewTrayInAPlaceProposesTakeTray) {
  Rig rig(5);
  auto& trays = rig.AddPlace("Trays", ResourceList::TrayBaguette, {0.0f, 0.0f, 0.0f});
  rig.Wire(trays);
  rig.Run(0.3);
  // No bag takes part: the place itself makes the proposal as the item is added, so the step is
  // checked without running the world further.
  trays.AddItem({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(rig.tutorial->GetStep(), 6);
}
