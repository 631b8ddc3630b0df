/*
 * Tests an oven with several cells: which cell takes a tray, how long baking lasts, what comes out
 * and what the report shows. A tray offered through AddItem occupies the first cell that is
 * neither busy nor holding products; as frames run, the cell's timer fills, its products appear in
 * its warehouse and the tray is destroyed. The door flag, smoke and progress image are checked
 * along the way as outward signs of that state.
 */
#include <gtest/gtest.h>

#include "tests/game/ProductionRig.h"

using GAME::Basic::ResourceList;
using GAME::Production::OvenMachine;
using GAME::Resources::ResourceItem;

namespace {

// An oven of three cells that turns baguette trays into baguettes. The base rig is constructed
// before the reference is bound, so AddOven already has a world to work in.
struct OvenRig : ProductionRig {
  OvenRig() : oven(AddOven({0.0f, 0.0f, 0.0f}, ResourceList::TrayBaguette, ResourceList::Baguette, 3)) {}

  // Offers a new tray from its own position and returns whether the oven took it; false means no
  // cell was free.
  bool Put() {
    ResourceItem& tray = NewItem(ResourceList::TrayBaguette);
    return oven.AddItem(tray.transform().position(), tray);
  }
  bool Door(std::size_t cell) const { return oven.ovenCells[cell].doorAnimator->GetBool("available"); }

  OvenMachine& oven;
};

}  // namespace

TEST(OvenMachineTest, ItemsInQuickSuccessionTakeTheFreeCellsInOrder) {
  OvenRig rig;
  rig.Run(0.1);
  EXPECT_TRUE(rig.Door(0) && rig.Door(1) && rig.Door(2));
  ResourceItem& first = rig.NewItem(ResourceList::TrayBaguette, {0.0f, 0.0f, 3.0f});
  ASSERT_TRUE(rig.oven.AddItem(first.transform().position(), first));
  // One frame is far shorter than the baking time, so the second tray must find cell 0 taken and
  // go to cell 1.
  rig.world.Step(StorageRig::FRAME);
  ASSERT_TRUE(rig.Put());
  EXPECT_EQ(first.transform().parent(), rig.oven.ovenCells[0].point.Get());
  EXPECT_EQ(first.transform().localPosition(), Platform::Vector3(0.0f));
  EXPECT_EQ(rig.oven.ovenCells[0].currentItem.Get(), &first.transform());
  EXPECT_TRUE(rig.oven.ovenCells[0].isBusy && rig.oven.ovenCells[1].isBusy);
  EXPECT_FALSE(rig.oven.ovenCells[2].isBusy);
  EXPECT_FALSE(rig.Door(0) || rig.Door(1));
  EXPECT_TRUE(rig.Door(2));
  EXPECT_TRUE(rig.oven.ovenCells[0].smokeParticle->isPlaying());
}

TEST(OvenMachineTest, BakedItemBecomesFourProductsOnTheFrameAfterSixSeconds) {
  OvenRig rig;
  rig.Run(0.1);
  ResourceItem& tray = rig.NewItem(ResourceList::TrayBaguette);
  // The plain reference to the tray dangles once the tray is destroyed, while this Ref turns false
  // and can still be tested at the end.
  Platform::Ref<Platform::GameObject> trayObject(tray.gameObject());
  ASSERT_TRUE(rig.oven.AddItem(tray.transform().position(), tray));
  auto& cell = rig.oven.ovenCells[0];
  rig.Run(3.0);
  EXPECT_TRUE(cell.progressImage->enabled());
  // Three of six seconds have passed, so the image is half full.
  EXPECT_NEAR(cell.progressImage->fillAmount, 0.5f, 0.01f);

  // RunUntil returns only the time it ran itself, so the 3 seconds already spent are added to get
  // the whole baking time.
  const double took = rig.RunUntil([&] { return !cell.isBusy; }, 4.0) + 3.0;
  EXPECT_GE(took, 6.0);
  EXPECT_LE(took, 6.0 + StorageRig::PACE_SLACK);
  EXPECT_EQ(cell.warehouse->ItemInWarehouse(), 4);
  for (const auto& product : cell.warehouse->ResourceItems()) EXPECT_EQ(product->resourceType, ResourceList::Baguette);
  EXPECT_EQ(cell.currentTimer, 0.0f);
  EXPECT_FALSE(cell.smokeParticle->isPlaying());
  EXPECT_FALSE(cell.progressImage->enabled());
  EXPECT_TRUE(rig.Door(0));
  rig.world.Step(StorageRig::FRAME);
  EXPECT_FALSE(trayObject) << "the tray is consumed";
}

TEST(OvenMachineTest, CellWithAProductLeftIsSkippedThoughItsDoorShowsAvailable) {
  OvenRig rig;
  // Puts a product in the cell without baking, so isBusy stays false. The door follows isBusy
  // alone, but choosing a cell also looks at the products left in it.
  rig.oven.ovenCells[0].warehouse->AddItem({0.0f, 0.0f, 0.0f});
  rig.Run(0.1);
  EXPECT_TRUE(rig.Door(0));
  ASSERT_TRUE(rig.Put());
  EXPECT_FALSE(rig.oven.ovenCells[0].isBusy);
  EXPECT_TRUE(rig.oven.ovenCells[1].isBusy);

  // This tray takes cell 2. With cell 0 holding a product and cells 1 and 2 busy, the next tray
  // has nowhere to go.
  ASSERT_TRUE(rig.Put());
  ResourceItem& refused = rig.NewItem(ResourceList::TrayBaguette, {0.0f, 0.0f, 3.0f});
  EXPECT_FALSE(rig.oven.AddItem(refused.transform().position(), refused)) << "every cell busy or holding products";
  // A refused tray must be left as it was, without a parent and in its place, since the caller
  // still has it.
  EXPECT_EQ(refused.transform().parent(), nullptr);
  EXPECT_EQ(refused.transform().position(), Platform::Vector3(0.0f, 0.0f, 3.0f));
}

TEST(OvenMachineTest, StateReportListsEachCell) {
  OvenRig rig;
  rig.Run(0.1);
  ASSERT_TRUE(rig.Put());
  rig.Run(1.0);
  const nlohmann::json ovens = Platform::StateReport::Build(rig.world)["ovens"];
  ASSERT_EQ(ovens.size(), 1u);
  EXPECT_EQ(ovens[0]["name"], "Oven");
  ASSERT_EQ(ovens[0]["cells"].size(), 3u);
  EXPECT_EQ(ovens[0]["cells"][0]["isBusy"], true);
  EXPECT_NEAR(ovens[0]["cells"][0]["currentTimer"].get<float>(), 1.0f, 0.02f);
  EXPECT_EQ(ovens[0]["cells"][1]["isBusy"], false);
}
