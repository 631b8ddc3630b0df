/*
 * Tests a pile that is switched on through Triggered, yields a fixed number of units one by one,
 * then stops and regrows. The units land in a separate warehouse place, while the pile's height,
 * its particle puffs and the progress image show where it is in that cycle.
 */
#include <gtest/gtest.h>

#include "game/production/WorkableProduction.h"
#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Production::WorkableProduction;

namespace {

struct PileRig : ProductionRig {
  PileRig() {
    Platform::GameObject& object = world.CreateGameObject("Pile");
    // The object stays inactive until its fields are set, so the component does not start with
    // half of them empty; SetActive(true) below must come last.
    object.SetActive(false);
    pile = &object.AddComponent<WorkableProduction>();
    pile->qtyInFull = 5;
    pile->miningTime = 0.5f;
    pile->warehousePlace = AddRemotePlace("Mined", ResourceList::FlourSack, 0, true);
    Platform::GameObject& wrapper = world.CreateGameObject("Progress", &object.transform());
    wrapper.SetActive(false);
    pile->progressWrapper = wrapper;
    pile->progressImage = wrapper.AddComponent<Platform::Image>();
    pile->dirtPileTransform = world.CreateGameObject("Dirt", &object.transform()).transform();
    pile->dirtyParticle = object.AddComponent<Platform::ParticleEffect>();
    object.SetActive(true);
  }
  int Mined() const { return pile->warehousePlace->ItemInWarehouse(); }

  WorkableProduction* pile = nullptr;
};

}  // namespace

TEST(WorkableProductionTest, PileOfFiveYieldsFiveSwitchesOffAndRegrowsInTwoSeconds) {
  PileRig rig;
  rig.pile->Triggered(true, nullptr);
  rig.RunUntil([&] { return rig.Mined() == 5; }, 5.0);
  EXPECT_LT(rig.pile->dirtPileTransform->localPosition().y, -0.1f) << "the pile sinks as it is mined";
  // One puff for each unit mined; regrowing adds a sixth.
  EXPECT_EQ(rig.pile->dirtyParticle->playCount(), 5);

  rig.Run(1.0);
  EXPECT_EQ(rig.Mined(), 5) << "exactly five";
  EXPECT_FALSE(rig.pile->MiningActive());
  EXPECT_TRUE(rig.pile->progressWrapper->activeSelf());
  // One of the two seconds of regrowing has passed since the fifth unit, so the image is half
  // full.
  EXPECT_NEAR(rig.pile->progressImage->fillAmount, 0.5f, 0.02f);
  rig.pile->Triggered(true, nullptr);
  EXPECT_FALSE(rig.pile->MiningActive()) << "an exhausted pile ignores the switch";

  // Together with the second before it this makes 2.1 s, just past the regrowing time.
  rig.Run(1.1);
  EXPECT_FALSE(rig.pile->progressWrapper->activeSelf());
  EXPECT_EQ(rig.pile->dirtPileTransform->localPosition(), Platform::Vector3(0.0f));
  EXPECT_EQ(rig.pile->CurrentResourceInside(), 0);
  EXPECT_EQ(rig.pile->dirtyParticle->playCount(), 6) << "the regrown pile puffs once";
  rig.Run(1.0);
  EXPECT_EQ(rig.Mined(), 5) << "mining must be switched on again";
}
