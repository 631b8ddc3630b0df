/*
 * Walks the player onto coins and into a paid zone, and checks what each touch changes: coins
 * held, stored values, waiting icons, pulses and effects. Shop describes the scene as data, loads
 * it and answers questions about it, while the tests move the player and run time through its
 * PurchaseScene. Build must come first, since objects can be looked up only once the scene is
 * loaded.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/areas/ProductLinesManager.h"
#include "game/reward/CoinReward.h"
#include "game/reward/PickCoinCornerScriptedAnimation.h"
#include "game/ui/MoneyViewManager.h"
#include "platform/animation/Animator.h"
#include "tests/game/PurchaseScene.h"
#include "tests/support/ExpectNear.h"

namespace {

const std::string templates = std::string(LOAFLINE_SOURCE_DIR) + "/assets/templates/";

// The shop with a coin pile (id 1) at (5, 0, 0), a tutorial coin of 30 at
// (-5, 0, 0) and a production line zone of price 100 at the origin.
struct Shop {
  void Build(int pileCoins) {
    // Set before Load, because the pile takes its coins from this key, which ends in the pile's
    // id, 1.
    scene.store->SetInt("MoneyPlaceValue1", pileCoins);
    scene.Add(PurchaseScene::Object("pile",
                                    {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1}},
                                     {{"type", "CoinReward"}, {"id", 1}, {"coinPrefab", templates + "coin.json"},
                                      {"moneyTextAnimator", "pileLabel"}, {"maxWidth", 4}, {"maxLength", 3}},
                                     {{"type", "PickCoinCornerScriptedAnimation"}}},
                                    {5, 0, 0}));
    // The tag goes to the object added last, so this must stay right after the pile's Add and
    // before its children are added.
    scene.objects.back()["tag"] = "coins";
    scene.Add(PurchaseScene::Child("pileLabel", "pile", {{{"type", "Animator"}}}));
    scene.Add(PurchaseScene::Child("pileText", "pileLabel", {{{"type", "TextLabel"}, {"space", "World"}}}));
    scene.Add(PurchaseScene::Object("tutorialCoin",
                                    {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.5}},
                                     {{"type", "TutorialMoney"}, {"id", 3}, {"rewardValue", 30}}},
                                    {-5, 0, 0}));
    scene.Zone("zone", {0, 0, 0});
    scene.Chain("lines", "ProductLinesManager", {PurchaseScene::Definition("zone", 100, {"zone"}, {"zone"})});
    scene.Load();
    scene.Frames(2);  // the pile rebuilds its coins once before its first frame
  }
  int PendingIcons() const { return scene.world->FindObjectOfType<GAME::UI::MoneyViewManager>()->PendingIcons(); }
  // Counts the firings of the trigger, so a label shown twice gives 2, which a plain visible flag
  // could not tell.
  int NoMoneyShown() const { return scene.Get<Platform::Animator>("noMoney").TriggerCount("in"); }
  int NoMoneyHidden() const { return scene.Get<Platform::Animator>("noMoney").TriggerCount("out"); }
  const Platform::ParticleEffect& MoneyEffect() const { return scene.Get<Platform::ParticleEffect>("moneyFx"); }

  PurchaseScene scene;
};

}  // namespace

TEST(PlayerInteractiveTest, WalkingIntoACoinPileCollectsItAllWithAtMostFifteenIcons) {
  // Coins in the pile and icons expected, the smaller of the coins and 15: 40 coins give 15 icons,
  // 7 coins give 7.
  const std::pair<int, int> cases[] = {{40, 15}, {7, 7}};
  for (const auto& [coins, icons] : cases) {
    Shop run;
    run.Build(coins);
    auto& pile = run.scene.Get<GAME::Reward::CoinReward>("pile");
    ASSERT_EQ(pile.RewardValue(), coins);
    run.scene.MoveTo({5, 0, 0});
    EXPECT_EQ(run.scene.Coins(), coins) << coins;
    EXPECT_EQ(run.PendingIcons(), icons) << coins;
    EXPECT_EQ(run.scene.LightPulses(), 1) << coins;
    EXPECT_EQ(pile.RewardValue(), 0) << coins;
    // The stored amount is cleared with the pile. Build fills a pile through this same key, so a
    // value left here would bring the coins back at the next load.
    EXPECT_EQ(run.scene.store->GetInt("MoneyPlaceValue1"), 0) << coins;
    EXPECT_TRUE(run.scene.Get<GAME::Reward::PickCoinCornerScriptedAnimation>("pile").isPlaying()) << coins;
    EXPECT_EQ(run.MoneyEffect().playCount(), 1) << coins;
    ExpectNear(run.MoneyEffect().transform().position(), {5, 0, 0}, "the money effect at the player");
  }
}

TEST(PlayerInteractiveTest, AnEmptyPileGivesNothingAndAPickedOneIsIgnored) {
  Shop shop;
  shop.Build(0);
  shop.scene.MoveTo({5, 0, 0});
  EXPECT_EQ(shop.scene.Coins(), 0);
  EXPECT_EQ(shop.PendingIcons(), 0);
  EXPECT_EQ(shop.scene.LightPulses(), 0);
  EXPECT_EQ(shop.MoneyEffect().playCount(), 0);

  // The player has to leave first, so that the next MoveTo enters the pile's trigger anew.
  shop.scene.MoveAway();
  auto& pile = shop.scene.Get<GAME::Reward::CoinReward>("pile");
  pile.AddMoney(12);
  // With 12 coins in the pile, this flag is what keeps them from being collected.
  pile.picked = true;
  shop.scene.MoveTo({5, 0, 0});
  EXPECT_EQ(shop.scene.Coins(), 0);
  EXPECT_EQ(pile.RewardValue(), 12);
}

TEST(PlayerInteractiveTest, ATutorialCoinIsCollectedOnceWithoutAPulse) {
  Shop shop;
  shop.Build(0);
  shop.scene.MoveTo({-5, 0, 0});
  EXPECT_EQ(shop.scene.Coins(), 30);
  EXPECT_EQ(shop.PendingIcons(), 15);
  EXPECT_EQ(shop.scene.LightPulses(), 0);
  EXPECT_EQ(shop.MoneyEffect().playCount(), 1);
  EXPECT_EQ(shop.scene.store->GetInt("Tutorial_Money3"), 1);
  shop.scene.MoveAway();
  // The coin's object is gone after the first pickup, so the second visit adds nothing and the
  // total stays 30, not 60.
  shop.scene.MoveTo({-5, 0, 0});
  EXPECT_EQ(shop.scene.Coins(), 30);
  EXPECT_EQ(shop.scene.world->FindObject("tutorialCoin"), nullptr);
}

// The label compares the remaining price, as the zone shows it, with the
// coins held: shown only while fewer coins are held than that price (coins
// that are exactly enough are no shortage), hidden again ("out") when the
// player leaves or the price is paid off.
TEST(PlayerInteractiveTest, TheNoMoneyLabelShowsOnlyWhileTheCoinsHeldAreFewerThanTheRemainingPrice) {
  // Coins held and times shown, against a price of 100: 99 is one short and shows the label once,
  // 100 and 101 do not.
  const std::pair<int, int> cases[] = {{100, 0}, {101, 0}, {99, 1}};
  for (const auto& [coins, shown] : cases) {
    Shop run;
    run.Build(0);
    run.scene.SetCoins(coins);
    run.scene.MoveTo({0, 0, 0});
    EXPECT_EQ(run.NoMoneyShown(), shown) << coins << " coins";
  }

  // 40 coins pay 40 of 100; with 80 coins the remaining 60 is affordable,
  // though the price the zone started with (100) is not.
  Shop shop;
  shop.Build(0);
  shop.scene.SetCoins(40);
  shop.scene.MoveTo({0, 0, 0});
  shop.scene.Run(2.0);
  ASSERT_EQ(shop.scene.Label("zone"), "60");
  shop.scene.MoveAway();
  shop.scene.SetCoins(80);
  // The first visit already showed the label, 40 being less than 100, so the second is checked for
  // no further showing instead of for 0.
  const int before = shop.NoMoneyShown();
  shop.scene.MoveTo({0, 0, 0});
  EXPECT_EQ(shop.NoMoneyShown(), before);

  // Short of coins it shows, and leaving hides it at once.
  Shop leaving;
  leaving.Build(0);
  leaving.scene.SetCoins(10);
  leaving.scene.MoveTo({0, 0, 0});
  leaving.scene.Run(1.0);
  EXPECT_EQ(leaving.NoMoneyShown(), 1) << "told once, not every frame";
  EXPECT_EQ(leaving.NoMoneyHidden(), 0);
  leaving.scene.MoveAway();
  EXPECT_EQ(leaving.NoMoneyHidden(), 1);

  // Exactly enough: paid off without a word, in the frame it completes too.
  Shop paying;
  paying.Build(0);
  paying.scene.SetCoins(100);
  paying.scene.MoveTo({0, 0, 0});
  // Paying lowers the coins and the price by the same amount, 60 held against 60 left for
  // instance, so the coins do not fall short on the way to 0.
  paying.scene.Run(3.0);
  ASSERT_EQ(paying.scene.Coins(), 0) << "the purchase completed";
  EXPECT_EQ(paying.NoMoneyShown(), 0);
}

TEST(PlayerInteractiveTest, LeavingAZoneStopsThePayingAndItsEffectAndComingBackRestartsThem) {
  Shop shop;
  shop.Build(0);
  // Ten times the price, so running out of coins cannot be what stops the paying.
  shop.scene.SetCoins(1000);
  auto& lines = shop.scene.Get<GAME::Areas::ProductLinesManager>("lines");
  shop.scene.MoveTo({0, 0, 0});
  EXPECT_TRUE(lines.IsProcessing());
  EXPECT_TRUE(shop.scene.PayEffect().isPlaying());
  shop.scene.Run(0.3);
  shop.scene.MoveAway();
  EXPECT_FALSE(lines.IsProcessing());
  EXPECT_FALSE(shop.scene.PayEffect().isPlaying());
  const int paid = 1000 - shop.scene.Coins();
  // Without this, the next comparison would also pass if no coin had ever been paid.
  EXPECT_GT(paid, 0);
  shop.scene.Run(0.5);
  EXPECT_EQ(1000 - shop.scene.Coins(), paid) << "nothing is paid from outside";
  shop.scene.MoveTo({0, 0, 0});
  EXPECT_TRUE(lines.IsProcessing());
  EXPECT_TRUE(shop.scene.PayEffect().isPlaying());
}
