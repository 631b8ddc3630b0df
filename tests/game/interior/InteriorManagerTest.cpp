/*
 * Exercises buying an interior stage and then a style for it. Paying for the stage opens a popup
 * with the variants and zooms the camera out; previewing shows a variant without cost, while
 * buying one stores it, closes the popup and reveals the next zone. InteriorShop builds the scene,
 * BuyStage pays for stage 0 by walking into its zone, and the tests then call the chain's popup
 * methods directly. Restarts are checked before a frame has run, so the stored look has to be
 * applied while loading.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/camera/CameraScript.h"
#include "game/interior/InteriorManager.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Image.h"
#include "tests/game/PurchaseScene.h"

using GAME::Interior::InteriorManager;

namespace {

// An interior chain of two stages of 10 coins each. Stage 0 (zoneA) has the
// walls wall0 (free, shown by the scene), wall1 (150) and wall2 (300); its
// follow-up is stage 1's zone (zoneB). The popup has three slots whose price
// labels read "(free)" in the scene.
struct InteriorShop {
  explicit InteriorShop(int tutorialStep = -1) {
    // The step is stored before the scene loads, and a negative one leaves the store without an
    // entry.
    if (tutorialStep >= 0) scene.store->SetInt("_currentStep", tutorialStep);
    scene.Zone("zoneA", {0, 0, 0});
    scene.Zone("zoneB", {6, 0, 0}, false);
    scene.Add(PurchaseScene::Object("upstairs"));
    scene.objects.back()["active"] = false;
    for (int i = 0; i < 3; ++i) {
      scene.Add(PurchaseScene::Object("wall" + std::to_string(i)));
      scene.objects.back()["active"] = i == 0;
      scene.Add(PurchaseScene::Object("floor" + std::to_string(i)));
      scene.Add(PurchaseScene::Object("slotIcon" + std::to_string(i), {{{"type", "Image"}}}));
      scene.Add(PurchaseScene::Object("slotPrice" + std::to_string(i), {{{"type", "TextLabel"}, {"text", "(free)"}}}));
    }
    scene.Add(PurchaseScene::Object("popup", {{{"type", "Animator"}}}));
    PurchaseScene::json slots = PurchaseScene::json::array();
    for (int i = 0; i < 3; ++i) {
      slots.push_back({{"variantIcon", "slotIcon" + std::to_string(i)}, {"priceText", "slotPrice" + std::to_string(i)}});
    }
    // The position in this list is the variant number that ChooseVariant and BuyButton take and
    // that is stored as the style.
    const PurchaseScene::json walls = {{{"spriteIcon", "wall-cream"}, {"price", 0}, {"variantObjects", {"wall0"}}},
                                       {{"spriteIcon", "wall-mint"}, {"price", 150}, {"variantObjects", {"wall1"}}},
                                       {{"spriteIcon", "wall-rose"}, {"price", 300}, {"variantObjects", {"wall2"}}}};
    const PurchaseScene::json floors = {{{"spriteIcon", "floor-oak"}, {"price", 0}, {"variantObjects", {"floor0"}}},
                                        {{"spriteIcon", "floor-slate"}, {"price", 50}, {"variantObjects", {"floor1"}}}};
    scene.Chain("interior", "InteriorManager",
                {PurchaseScene::Definition("zoneA", 10, {"upstairs"}, {"zoneA"}),
                 PurchaseScene::Definition("zoneB", 10, {"floor0"}, {"zoneB"})},
                {{"popupAnimator", "popup"},
                 {"interiorPopupUIItems", slots},
                 {"interiorItems",
                  {{{"showAfterBuy", {"zoneB"}}, {"showObjects", walls}},
                   {{"showAfterBuy", PurchaseScene::json::array()}, {"showObjects", floors}}}}});
    scene.Load();
    scene.Run(0.3);
  }
  void BuyStage() {
    // Exactly the price of the stage, so a test that buys a style afterwards sets its own amount.
    scene.SetCoins(10);
    scene.MoveTo({0, 0, 0});
    scene.Run(1.0);
    scene.MoveAway();
  }
  InteriorManager& Interior() const { return scene.Get<InteriorManager>("interior"); }
  bool PopupShown() const { return scene.Get<Platform::Animator>("popup").GetBool("show"); }
  float Zoom() const { return scene.world->FindObjectOfType<GAME::Camera::CameraScript>()->Zoom(); }
  // Which walls are shown, as "010".
  std::string Walls() const {
    std::string shown;
    for (int i = 0; i < 3; ++i) shown += scene.Active("wall" + std::to_string(i)) ? '1' : '0';
    return shown;
  }

  PurchaseScene scene;
};

}  // namespace

TEST(InteriorManagerTest, ABoughtStageOpensThePopupWithItsVariantsAndZoomsOut) {
  InteriorShop shop;
  EXPECT_FALSE(shop.PopupShown());
  shop.BuyStage();
  ASSERT_EQ(shop.Interior().CurrentLevel(), 1);
  EXPECT_EQ(shop.scene.store->GetInt("InterirAreaLevel"), 1);
  EXPECT_TRUE(shop.PopupShown());
  const char* icons[] = {"wall-cream", "wall-mint", "wall-rose"};
  // A price of 0 leaves the label's text from the scene alone; the other labels are overwritten
  // with their numbers.
  const char* prices[] = {"(free)", "150", "300"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(shop.scene.Get<Platform::Image>("slotIcon" + std::to_string(i)).sprite, icons[i]);
    EXPECT_EQ(shop.scene.Get<Platform::TextLabel>("slotPrice" + std::to_string(i)).text, prices[i]);
  }
  EXPECT_FALSE(shop.scene.Active("zoneB")) << "the way on waits for a style";
  // The zoom goes from 1 to 0.5 over 2 s and began at the purchase, during BuyStage. After this
  // second it is still between the two, and after the next it has arrived.
  shop.scene.Run(1.0);
  EXPECT_GT(shop.Zoom(), 0.5f) << "on its way";
  EXPECT_LT(shop.Zoom(), 1.0f);
  shop.scene.Run(1.0);
  EXPECT_NEAR(shop.Zoom(), 0.5f, 0.01f) << "0.5 over 2 s from the purchase";
  shop.scene.Run(3.0);
  EXPECT_NEAR(shop.Zoom(), 0.5f, 0.01f) << "no return by itself";
}

TEST(InteriorManagerTest, APreviewShowsAVariantWithoutPayingOrStoring) {
  InteriorShop shop;
  shop.BuyStage();
  shop.scene.SetCoins(500);
  // Each preview replaces the one before: one wall is visible at a time.
  shop.Interior().ChooseVariant(1);
  EXPECT_EQ(shop.Walls(), "010");
  shop.Interior().ChooseVariant(2);
  EXPECT_EQ(shop.Walls(), "001");
  EXPECT_EQ(shop.scene.Coins(), 500);
  // Asks for the key and not its value, since a stored style 0 could look the same as no style.
  EXPECT_FALSE(shop.scene.store->HasKey("InterirObjectStyle0"));
  EXPECT_TRUE(shop.PopupShown());
}

TEST(InteriorManagerTest, BuyingAStyleStoresAndShowsItRevealsTheWayOnAndClosesThePopup) {
  InteriorShop shop;
  shop.BuyStage();
  // Lets the 2 s zoom-out finish, so that the way back is measured from 0.5.
  shop.scene.Run(2.5);
  shop.scene.SetCoins(500);
  shop.Interior().BuyButton(2);
  // 500 - 300 = 200; the stage itself was paid for earlier.
  EXPECT_EQ(shop.scene.Coins(), 200);
  // The key ends in the number of the stage, 0, and the value is the number of the variant, 2.
  EXPECT_EQ(shop.scene.store->GetInt("InterirObjectStyle0"), 2);
  EXPECT_EQ(shop.Walls(), "001");
  EXPECT_TRUE(shop.scene.Active("zoneB"));
  EXPECT_FALSE(shop.PopupShown());
  shop.scene.Run(1.1);
  EXPECT_NEAR(shop.Zoom(), 1.0f, 0.01f) << "back to 1 over 1 s";
}

TEST(InteriorManagerTest, AStyleTheWalletCannotPayChangesNothing) {
  InteriorShop shop;
  shop.BuyStage();
  // 100 short of the 300 that variant 2 costs.
  shop.scene.SetCoins(200);
  shop.Interior().BuyButton(2);
  EXPECT_EQ(shop.scene.Coins(), 200);
  EXPECT_FALSE(shop.scene.store->HasKey("InterirObjectStyle0"));
  // Still the look the scene started with, since a refused purchase must not leave the variant
  // showing.
  EXPECT_EQ(shop.Walls(), "100");
  EXPECT_FALSE(shop.scene.Active("zoneB"));
  EXPECT_TRUE(shop.PopupShown());
}

TEST(InteriorManagerTest, BuyingAStyleProposesChoosingTheFloorThenTheCroissantLine) {
  // Steps 21 and 22 each move on by one. Step 5 stays, which shows that a purchase does not
  // advance the tutorial at just any step.
  const std::pair<int, int> cases[] = {{21, 22}, {22, 23}, {5, 5}};
  for (const auto& [before, after] : cases) {
    InteriorShop shop(before);
    shop.BuyStage();
    shop.scene.Run(0.3);
    shop.Interior().BuyButton(0);  // free
    EXPECT_EQ(shop.scene.Tutorial().GetStep(), after) << "bought at step " << before;
  }
}

TEST(InteriorManagerTest, ARestartShowsTheStoredStyleAndTheWayOnBeforeTheFirstFrame) {
  InteriorShop shop;
  // Writes the state of a shop whose stage 0 is paid for and styled with variant 1, so the restart
  // is tested without going through the popup.
  shop.scene.store->SetInt("InterirAreaLevel", 1);
  shop.scene.store->SetInt("InteriorAreaPrice0", 0);
  shop.scene.store->SetInt("InterirObjectStyle0", 1);
  shop.scene.Restart();
  EXPECT_EQ(shop.Walls(), "010");
  EXPECT_EQ(shop.Interior().interiorItems[0].currentStyle, 1);
  EXPECT_TRUE(shop.scene.Active("zoneB"));
  EXPECT_TRUE(shop.scene.Active("upstairs"));
  EXPECT_FALSE(shop.PopupShown()) << "the popup is not reopened";

  // A stage bought without a style keeps the scene's look, and its way on appears.
  InteriorShop unstyled;
  // Leaves the popup without choosing. Until the restart zoneB is hidden, and without the rule
  // checked here the player could not go on, because the popup does not come back.
  unstyled.BuyStage();
  unstyled.scene.Restart();
  EXPECT_EQ(unstyled.Walls(), "100");
  EXPECT_TRUE(unstyled.scene.Active("zoneB"));
}

// Closed without a purchase, the popup gives the camera its zoom back.
TEST(InteriorManagerTest, ClosingThePopupZoomsTheCameraBack) {
  InteriorShop shop;
  shop.BuyStage();
  // The zoom-out has to be complete, or the way back would not start from 0.5.
  shop.scene.Run(2.5);
  ASSERT_NEAR(shop.Zoom(), 0.5f, 0.01f);
  shop.Interior().ClosePopup();
  EXPECT_FALSE(shop.PopupShown());
  shop.scene.Run(1.1);
  EXPECT_NEAR(shop.Zoom(), 1.0f, 0.01f);
  // Closing is not choosing: the stage is paid for, but the next zone stays hidden.
  EXPECT_FALSE(shop.scene.Active("zoneB"));
}
