/*
 * Plays purchases in which a player standing in a zone pays a price off in small timed steps, and
 * checks everything a step or a finished purchase touches. Build describes a chain of two
 * purchases and loads it; Enter puts the player into the first zone, and running frames then
 * drives the payment. Each step moves coins from the wallet to the remaining price, which is
 * stored under an indexed key so that a restart can continue from it. Finishing raises the chain's
 * level, which is stored as well, and applies the purchase's show and hide lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/ProductLinesManager.h"
#include "lumora/basic/Formatters.h"
#include "tests/game/PurchaseScene.h"
#include "tests/support/ExpectNear.h"

using GAME::BuyableObject::BuyableObjectManager;

namespace {

constexpr double PAYMENT_FRAME = 0.07;  // [s] a frame per payment step

// Expected label texts go through a formatter, so the tests compare amounts without fixing how
// large numbers are abbreviated.
std::string Money(int coins) { return Lumora::Basic::Formatters::FormatMoney(static_cast<float>(coins), false); }

// A production line chain of two purchases. The first (zone0 at the origin)
// shows station0 and the second zone, hides its own zone and a placeholder;
// the second (zone1) shows station1.
class BuyableObjectManagerTest : public ::testing::Test {
 protected:
  // The whole description must be complete before Load. Setting "active" through objects.back()
  // affects the object added last, so each such line has to follow its own Add directly.
  void Build(int firstPrice, int secondPrice = 500) {
    scene.Zone("zone0", {0, 0, 0});
    scene.Zone("zone1", {6, 0, 0}, false);
    scene.Add(PurchaseScene::Object("station0", {}, {0, 0, 3}));
    scene.objects.back()["active"] = false;
    scene.Add(PurchaseScene::Object("station1", {}, {6, 0, 3}));
    scene.objects.back()["active"] = false;
    scene.Add(PurchaseScene::Object("placeholder0"));
    scene.Chain("lines", "ProductLinesManager",
                {PurchaseScene::Definition("zone0", firstPrice, {"station0", "zone1"}, {"zone0", "placeholder0"}),
                 PurchaseScene::Definition("zone1", secondPrice, {"station1"}, {"zone1"})});
    scene.Load();
  }
  // Looked up on every call instead of being cached, so that tests can keep using it after
  // Restart.
  BuyableObjectManager& Lines() const { return scene.Get<GAME::Areas::ProductLinesManager>("lines"); }
  // Reads 0 both for a price paid off and for one never stored; where the difference matters,
  // check HasKey or know that no step ran.
  int StoredPrice(int index) const { return scene.store->GetInt("ProductLinePrice" + std::to_string(index)); }
  void Enter() { scene.MoveTo({0, 0, 0}); }

  PurchaseScene scene;
};

}  // namespace

// The step is a 25th of the price, 1000 / 25 = 40, and 25 steps of 0.07 s take 1.75 s.
TEST_F(BuyableObjectManagerTest, AFullPriceOf1000With5000CoinsIsPaidIn25StepsOf40Within175Seconds) {
  Build(1000);
  scene.SetCoins(5000);
  const std::int64_t soundsBefore = scene.SoundsPlayed();
  Enter();
  ASSERT_TRUE(Lines().IsProcessing());
  EXPECT_EQ(Lines().TempUseMoney(), 40);
  EXPECT_TRUE(scene.PayEffect().isPlaying());
  std::vector<std::pair<BuyableObjectManager*, int>> raised;
  // The event belongs to the class and not to one chain, so the handler also records which chain
  // raised it.
  const Platform::Subscription subscription =
      BuyableObjectManager::OnBuyObject.Subscribe([&](BuyableObjectManager& chain, int level) {
        raised.emplace_back(&chain, level);
      });

  const double entered = scene.world->GetTime().time();
  // Stops after 24 steps, with 40 still to pay, because the 25th also completes the purchase and
  // brings its own sound, pulse and level change.
  for (int step = 1; step <= 24; ++step) {
    scene.Frames(1, PAYMENT_FRAME);
    ASSERT_EQ(StoredPrice(0), 1000 - 40 * step) << "step " << step;
    EXPECT_EQ(scene.Label("zone0"), Money(1000 - 40 * step));
    EXPECT_EQ(scene.Coins(), 5000 - 40 * step);
    EXPECT_EQ(scene.LightPulses(), step);
    EXPECT_EQ(scene.SoundsPlayed() - soundsBefore, step) << "one Buy sound per step";
    EXPECT_EQ(Lines().CurrentLevel(), 0);
  }
  scene.Frames(1, PAYMENT_FRAME);
  EXPECT_NEAR(scene.world->GetTime().time() - entered, 1.75, 1e-6);

  EXPECT_EQ(Lines().CurrentLevel(), 1);
  EXPECT_FALSE(Lines().IsProcessing());
  EXPECT_EQ(scene.Coins(), 4000);
  EXPECT_EQ(StoredPrice(0), 0);
  EXPECT_EQ(scene.store->GetInt("ProductLineLevel"), 1);
  EXPECT_EQ(scene.store->GetInt("PlayerLevel"), 1);
  EXPECT_EQ(scene.LightPulses(), 25);
  EXPECT_EQ(scene.MediumPulses(), 1);
  EXPECT_EQ(scene.SoundsPlayed() - soundsBefore, 26) << "25 Buy sounds and the Bought sound";
  EXPECT_TRUE(scene.Active("station0"));
  EXPECT_TRUE(scene.Active("zone1")) << "the next zone comes with the show list";
  EXPECT_FALSE(scene.Active("zone0"));
  EXPECT_FALSE(scene.Active("placeholder0"));
  EXPECT_FALSE(scene.PayEffect().isPlaying());
  const auto& burst = scene.Get<Platform::ParticleEffect>("buyFx");
  EXPECT_EQ(burst.playCount(), 1);
  ExpectNear(burst.transform().position(), scene.Find("station0").transform().position(), "the effect at the station");
  ASSERT_EQ(raised.size(), 1u);
  EXPECT_EQ(raised[0].first, &Lines());
  EXPECT_EQ(raised[0].second, 1);
}

// At 60 frames a second the step timer reaches 0.07 s every fifth frame.
TEST_F(BuyableObjectManagerTest, AtSixtyFramesASecondAStepComesEveryFifthFrame) {
  // Four frames make 0.0667 s, just short of 0.07, so the fifth triggers the step. The timer must
  // restart from zero each time: carrying over the surplus 0.0133 s would soon produce a gap of
  // four frames.
  Build(1000);
  scene.SetCoins(5000);
  Enter();
  std::vector<int> stepFrames;
  int last = 1000;  // nothing is stored before the first step
  // 25 steps need about 125 frames; the cap of 200 lets a stalled payment fail at the count below
  // instead of looping forever.
  for (int frame = 0; frame < 200 && Lines().CurrentLevel() == 0; ++frame) {
    scene.Frames(1);
    // Without the HasKey check, the 0 read from a missing key would differ from 1000 and count as
    // a step in the very first frame.
    const bool stepped = scene.store->HasKey("ProductLinePrice0") && StoredPrice(0) != last;
    if (!stepped && Lines().CurrentLevel() == 0) continue;
    EXPECT_EQ(last - StoredPrice(0), 40);
    last = StoredPrice(0);
    stepFrames.push_back(frame);
  }
  ASSERT_EQ(stepFrames.size(), 25u);
  for (std::size_t i = 1; i < stepFrames.size(); ++i) EXPECT_EQ(stepFrames[i] - stepFrames[i - 1], 5) << i;
}

TEST_F(BuyableObjectManagerTest, AShortWalletPaysWhatItHoldsAndTheRestResumesInStepsOfItsOwn) {
  Build(1000);
  scene.SetCoins(100);
  Enter();
  // The 100 coins cover two full steps of 40, and the third takes the 20 that are left.
  const int paid[] = {40, 40, 20};
  int price = 1000;
  for (const int step : paid) {
    scene.Frames(1, PAYMENT_FRAME);
    price -= step;
    EXPECT_EQ(StoredPrice(0), price);
  }
  EXPECT_EQ(scene.Coins(), 0);
  EXPECT_FALSE(Lines().IsProcessing()) << "an emptied wallet ends the paying";
  EXPECT_FALSE(scene.PayEffect().isPlaying());
  scene.Run(1.0);
  EXPECT_EQ(StoredPrice(0), 900);
  EXPECT_EQ(scene.Label("zone0"), "900");

  // Leaving and entering again starts a new payment, whose step comes from the remaining price:
  // 900 / 25 = 36. All 25 steps cost 900, which leaves 1100 of the 2000 coins.
  scene.MoveAway();
  scene.SetCoins(2000);
  Enter();
  EXPECT_EQ(Lines().TempUseMoney(), 36) << "a 25th of the remaining 900";
  for (int step = 1; step <= 25; ++step) {
    scene.Frames(1, PAYMENT_FRAME);
    if (step < 25) {
      ASSERT_EQ(StoredPrice(0), 900 - 36 * step) << step;
    }
  }
  EXPECT_EQ(Lines().CurrentLevel(), 1);
  EXPECT_EQ(scene.Coins(), 1100);
}

// A 25th of 10 is less than one coin, so the step is raised to 1; otherwise the price would never
// shrink.
TEST_F(BuyableObjectManagerTest, APriceOfTenTakesTenStepsOfOneIn07Seconds) {
  Build(10);
  scene.SetCoins(50);
  Enter();
  EXPECT_EQ(Lines().TempUseMoney(), 1);
  scene.Frames(9, PAYMENT_FRAME);
  EXPECT_EQ(StoredPrice(0), 1);
  EXPECT_EQ(Lines().CurrentLevel(), 0);
  scene.Frames(1, PAYMENT_FRAME);
  EXPECT_EQ(Lines().CurrentLevel(), 1);
  EXPECT_EQ(scene.Coins(), 40);
}

TEST_F(BuyableObjectManagerTest, ARestartAfterAPartialPaymentShowsTheRemainingPriceAndGoesOnFromIt) {
  Build(1000);
  scene.SetCoins(100);
  Enter();
  scene.Frames(3, PAYMENT_FRAME);
  ASSERT_EQ(StoredPrice(0), 900);

  scene.Restart();
  EXPECT_EQ(scene.Label("zone0"), "900");
  // The scene file still says 1000. The stored remainder replaces it in the definition, the zone
  // and the label, so the next step is 36 and leaves 864.
  EXPECT_EQ(Lines().stationDefinition[0].price, 900);
  EXPECT_EQ(scene.Get<GAME::BuyableObject::BuyPlace>("zone0").price, 900);
  EXPECT_FALSE(scene.Active("station0"));
  scene.SetCoins(1000);
  Enter();
  scene.Frames(1, PAYMENT_FRAME);
  EXPECT_EQ(StoredPrice(0), 864);
}

TEST_F(BuyableObjectManagerTest, ARestartAfterACompletedPurchaseShowsItBeforeTheFirstFrame) {
  Build(10);
  scene.SetCoins(10);
  Enter();
  scene.Frames(10, PAYMENT_FRAME);
  ASSERT_EQ(Lines().CurrentLevel(), 1);

  scene.Restart();  // no frame has run yet
  EXPECT_EQ(Lines().CurrentLevel(), 1);
  EXPECT_TRUE(scene.Active("station0"));
  EXPECT_TRUE(scene.Active("zone1"));
  EXPECT_FALSE(scene.Active("placeholder0"));
  EXPECT_FALSE(scene.Active("zone0"));
  EXPECT_EQ(scene.Label("zone0"), "0");
  // Only the purchase below the stored level is applied again: the second zone is open at its full
  // price and its station stays hidden.
  EXPECT_EQ(scene.Label("zone1"), "500");
  EXPECT_FALSE(scene.Active("station1"));
}

TEST_F(BuyableObjectManagerTest, StandingInAZoneWithNoCoinsPaysNothingUntilCoinsArrive) {
  Build(1000);
  Enter();
  // No coins were set. An empty wallet on entry leaves the payment waiting, unlike a wallet
  // emptied by a step, which ends it.
  EXPECT_TRUE(Lines().IsProcessing());
  scene.Frames(1);
  EXPECT_FALSE(scene.PayEffect().isPlaying()) << "the paying effect is stopped every frame";
  // Started by hand, so that finding it stopped afterwards proves the manager stops it repeatedly
  // and not just once on entry.
  scene.PayEffect().Play();
  scene.Run(1.0);
  EXPECT_FALSE(scene.PayEffect().isPlaying());
  EXPECT_EQ(StoredPrice(0), 0) << "nothing stored: no step ran";
  EXPECT_EQ(scene.LightPulses(), 0);
  EXPECT_EQ(scene.Label("zone0"), Money(1000));

  scene.SetCoins(100);  // still standing in the zone
  scene.Frames(1, PAYMENT_FRAME);
  EXPECT_EQ(StoredPrice(0), 960);
}

// Nothing is left to pay, so loading alone applies the show and hide lists, yet the level stays 0
// because no purchase was completed by paying.
TEST_F(BuyableObjectManagerTest, APurchaseOfPriceZeroIsShownAtStartUpWithoutRaisingTheLevel) {
  Build(0);
  EXPECT_TRUE(scene.Active("station0"));
  EXPECT_FALSE(scene.Active("placeholder0"));
  EXPECT_EQ(Lines().CurrentLevel(), 0);
  EXPECT_EQ(scene.Label("zone0"), "0");
}
