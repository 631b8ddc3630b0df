/*
 * Plays through a chain of two hiring purchases and checks when the cashier starts to serve by
 * itself: not after the first, but after the second and again on each restart. The stored hiring
 * level decides this, so the tests either buy their way up to it or write it to the store before
 * loading.
 */
#include <gtest/gtest.h>

#include "game/basic/ResourceList.h"
#include "game/hr/HRManager.h"
#include "game/reception/ReceptionManager.h"
#include "tests/game/PurchaseScene.h"

namespace {

// A shop with the cashier and a hiring chain of two purchases of 10 coins:
// the first shows the porter's spot, the second the cashier's.
struct HiringShop {
  HiringShop() {
    scene.Service("cashier", {{{"type", "ReceptionManager"}, {"canvasProgress", "cashierProgress"}}});
    scene.Add(PurchaseScene::Object("cashierProgress"));
    scene.Zone("hire0", {0, 0, 0});
    // Starts hidden and is shown by buying hire0, which fixes the order of the two purchases.
    scene.Zone("hire1", {6, 0, 0}, false);
    scene.Add(PurchaseScene::Object("porterSpot"));
    scene.objects.back()["active"] = false;
    scene.Add(PurchaseScene::Object("cashierSpot"));
    scene.objects.back()["active"] = false;
    scene.Chain("hiring", "HRManager",
                {PurchaseScene::Definition("hire0", 10, {"porterSpot", "hire1"}, {"hire0"}),
                 PurchaseScene::Definition("hire1", 10, {"cashierSpot"}, {"hire1"})});
  }
  // Kept apart from the constructor so that a test can fill the store first.
  void Load() {
    scene.Load();
    scene.Run(0.1);
  }
  void Buy(Platform::Vector3 zone) {
    // Exactly the price of one stage, so nothing is left over for the next.
    scene.SetCoins(10);
    scene.MoveTo(zone);
    scene.Run(1.0);
    scene.MoveAway();
  }
  GAME::Reception::ReceptionManager& Cashier() const { return scene.Get<GAME::Reception::ReceptionManager>("cashier"); }

  PurchaseScene scene;
};

}  // namespace

TEST(HRManagerTest, TheSecondHiringPurchaseMakesTheCashierServeAtOnceAndAfterEveryRestart) {
  HiringShop shop;
  shop.Load();
  shop.Buy({0, 0, 0});
  ASSERT_EQ(shop.scene.store->GetInt("Hire_StatusLevel"), 1);
  EXPECT_FALSE(shop.Cashier().IsActive()) << "one hiring purchase hires no cashier";
  shop.scene.Restart();
  shop.scene.Run(0.1);
  EXPECT_FALSE(shop.Cashier().IsActive());

  shop.Buy({6, 0, 0});
  ASSERT_EQ(shop.scene.store->GetInt("Hire_StatusLevel"), 2);
  EXPECT_TRUE(shop.Cashier().IsActive());
  EXPECT_TRUE(shop.scene.Active("cashierProgress"));

  shop.scene.Restart();
  // No frame has run since the restart, so the status must already have been set during loading.
  EXPECT_TRUE(shop.Cashier().IsActive()) << "checked when the chain loads, before the first frame";
  shop.scene.Run(0.1);
  EXPECT_TRUE(shop.scene.Active("cashierProgress"));
}

TEST(HRManagerTest, HiringByButtonStoresTheKindAndChecksTheCashier) {
  HiringShop shop;
  // Level 2 stands for both purchases made and has to be stored before the chain loads.
  shop.scene.store->SetInt("Hire_StatusLevel", 2);
  shop.Load();
  auto& hiring = shop.scene.Get<GAME::HR::HRManager>("hiring");
  shop.Cashier().SetActiveStatus(false);  // a hired cashier stays on
  EXPECT_TRUE(shop.Cashier().IsActive());
  hiring.Hire(static_cast<std::int32_t>(GAME::Basic::HRType::Waiter));
  // The key ends in the number of the kind, so the waiter's entry leaves Hire_Status1 unwritten.
  EXPECT_EQ(shop.scene.store->GetInt("Hire_Status2"), 1);
  EXPECT_FALSE(shop.scene.store->HasKey("Hire_Status1"));
  EXPECT_TRUE(shop.Cashier().IsActive());
}
