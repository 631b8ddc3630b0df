/*
 * Plays two production events, a delivery to a hub and a tray passing through an oven, and checks
 * what they pass on to the shared services: the next tutorial step and, for the oven, its sounds.
 * Each rig is given the tutorial step just before the one the event should lead to.
 */
#include <gtest/gtest.h>

#include "tests/game/ProductionRig.h"
#include "tests/game/ServicesRig.h"

using GAME::Basic::ResourceList;

namespace {

using Rig = ServicesRig<ProductionRig>;

}  // namespace

TEST(ProductionSoundsAndStepsTest, EachDeliveryToAHubProposesStartWorkTable) {
  Rig rig(4);
  auto& flour = rig.AddRemotePlace("Flour", ResourceList::FlourSack, 0, true);
  auto& hub = rig.AddHub({5.0f, 0.0f, 0.0f}, {&flour}, nullptr);
  InjectField(hub, "_tutorialManager", *rig.tutorial);
  auto& bag = rig.AddCharacter("Player", {0.0f, 0.0f, 0.0f});
  rig.Wire(bag);
  rig.Run(0.3);  // past the start-up guard
  rig.Load(bag, {ResourceList::FlourSack});
  rig.Run(0.3);
  ASSERT_EQ(rig.tutorial->GetStep(), 4) << "no carrying step follows step 4";
  bag.transform().SetPosition(hub.transform().position());
  // The sack counts as delivered once the remote flour place behind the hub holds it.
  rig.RunUntil([&] { return flour.ItemInWarehouse() == 1; }, 1.0);
  EXPECT_EQ(rig.tutorial->GetStep(), 5);
}

TEST(ProductionSoundsAndStepsTest, OvenSoundsLongAsATrayGoesInAndComesOutAndProposesTakeBakedTray) {
  Rig rig(7);
  auto& oven = rig.AddOven({0.0f, 0.0f, 0.0f}, ResourceList::TrayBaguette, ResourceList::Baguette, 1);
  rig.Wire(oven);
  rig.Run(0.3);
  GAME::Resources::ResourceItem& tray = rig.NewItem(ResourceList::TrayBaguette);
  ASSERT_TRUE(oven.AddItem(tray.transform().position(), tray));
  EXPECT_EQ(rig.tutorial->GetStep(), 8);
  EXPECT_EQ(rig.Sounding(1), "ToOven") << "a long sound, on the first idle source from 1";
  // The cell turning free marks the tray as out, so the second sound is looked up only then.
  rig.RunUntil([&] { return !oven.ovenCells[0].isBusy; }, 7.0);
  EXPECT_EQ(rig.Sounding(1), "FoodDone");
}
