/*
 * Builds a small shop around a single purchase chain, buys from it and checks what the purchase
 * leaves behind: the stored level and prices, the tutorial step, and the camera's target and zoom.
 * ChainShop fills the store and the scene before loading; a test then sets the coins, moves onto a
 * zone and lets simulated time run, because payment needs frames to happen. Each case builds a
 * shop of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/WorkAreaManager.h"
#include "game/camera/CameraScript.h"
#include "tests/game/PurchaseScene.h"

using GAME::Tutorial::TutorialStepName;

namespace {

// A shop whose only chain is of the given type, with two purchases (zone0 at
// the origin, zone1 beside it, each showing a station) of the given prices.
// The tutorial starts at tutorialStep (−1: a fresh game).
struct ChainShop {
  ChainShop(const std::string& type, int price, int tutorialStep = -1,
            PurchaseScene::json firstExtra = PurchaseScene::json::object()) {
    // Has to be stored before the scene loads, so that the tutorial starts from it. With −1 the
    // key stays absent instead of holding −1.
    if (tutorialStep >= 0) scene.store->SetInt("_currentStep", tutorialStep);
    scene.Zone("zone0", {0, 0, 0});
    scene.Zone("zone1", {6, 0, 0});
    scene.Add(PurchaseScene::Object("station0"));
    scene.Add(PurchaseScene::Object("station1"));
    scene.Add(PurchaseScene::Object("stationTarget", {}, {12, 0, 12}));
    PurchaseScene::json first = PurchaseScene::Definition("zone0", price, {"station0"}, {"zone0"});
    // Merges the extra keys into zone0's definition only. The default is an empty object because
    // update throws on a null JSON value.
    first.update(firstExtra);
    scene.Chain("chain", type, {first, PurchaseScene::Definition("zone1", price, {"station1"}, {"zone1"})});
    scene.Load();
    scene.Run(0.3);  // past the tutorial's guard after its start-up step
  }
  // Stands in zone0 with just enough coins until the purchase completes.
  void BuyFirst(int price) {
    scene.SetCoins(price);
    scene.MoveTo({0, 0, 0});
    scene.Run(2.5);
    scene.MoveAway();
  }
  int Step() const { return scene.Tutorial().GetStep(); }

  PurchaseScene scene;
};

struct ChainKeys {
  const char* type;
  // The purchase's index is appended, so TablePrice becomes TablePrice0 and TablePrice1.
  const char* pricePrefix;
  const char* levelKey;
};

// Every chain stores its level and remaining prices under its own keys.
const ChainKeys chains[] = {
    {"TablesManager", "TablePrice", "TableLevel"},
    {"ReceptionBuyable", "ReceptionLinePrice", "ReceptionLineLevel"},
    {"ProductLinesManager", "ProductLinePrice", "ProductLineLevel"},
    {"WorkAreaManager", "WorkAreaPrice", "WorkAreaLevel"},
    {"CoffeeManager", "CoffeeAreaPrice", "CoffeeAreaLevel"},
    {"StairsManager", "StairsAreaPrice", "StairsAreaLevel"},
    {"HRManager", "Hire_StatusPrice", "Hire_StatusLevel"},
    {"InteriorManager", "InteriorAreaPrice", "InterirAreaLevel"},
};

}  // namespace

TEST(AreaManagersTest, EachChainStoresItsLevelAndRemainingPricesUnderItsOwnKeys) {
  for (const ChainKeys& keys : chains) {
    ChainShop shop(keys.type, 50);
    // Zone0 takes 50 of the 75 coins and raises the level to 1. The other 25 go into zone1, which
    // still asks for 50 − 25 = 25 and leaves the level at 1.
    shop.scene.SetCoins(75);
    shop.scene.MoveTo({0, 0, 0});
    shop.scene.Run(2.5);
    shop.scene.MoveTo({6, 0, 0});
    shop.scene.Run(2.5);
    const std::string prefix = keys.pricePrefix;
    EXPECT_EQ(shop.scene.store->GetInt(keys.levelKey), 1) << keys.type;
    EXPECT_EQ(shop.scene.store->GetInt(prefix + "0"), 0) << keys.type;
    EXPECT_EQ(shop.scene.store->GetInt(prefix + "1"), 25) << keys.type;
    for (const auto& [key, value] : shop.scene.store->All()) {
      const bool ours = key == keys.levelKey || key.rfind(prefix, 0) == 0;
      // Keys that may appear whichever chain runs. Any other key fails the test, such as
      // TableLevel in a CoffeeManager shop.
      const bool common = key == "PlayerMoney" || key == "PlayerLevel" || key.rfind("Tutorial", 0) == 0 ||
                          key == "_currentStep";
      EXPECT_TRUE(ours || common) << keys.type << " wrote " << key;
    }
  }
}

// Of the steps a chain proposes after a purchase, the one right after the
// tutorial's current step is taken; a purchase out of order moves nothing.
TEST(AreaManagersTest, APurchaseMovesTheTutorialOnlyToAStepItsChainProposes) {
  struct Proposal {
    const char* type;
    std::vector<TutorialStepName> steps;
  };
  const Proposal proposals[] = {
      {"TablesManager", {TutorialStepName::BuyReception, TutorialStepName::BuyRMBun, TutorialStepName::BuyRMEcler,
                         TutorialStepName::BuyRMCake}},
      {"ReceptionBuyable", {TutorialStepName::BuyRMBaguette}},
      {"WorkAreaManager", {TutorialStepName::TakeFlour, TutorialStepName::HireFather, TutorialStepName::BuyTable_2,
                           TutorialStepName::BuyTable_3}},
      {"CoffeeManager", {TutorialStepName::TakeCoffee}},
      {"StairsManager", {TutorialStepName::ChooseWalls}},
      {"HRManager", {TutorialStepName::BuyStairs}},
  };
  for (const Proposal& proposal : proposals) {
    for (const TutorialStepName step : proposal.steps) {
      // Starts one below the proposed step, so that it is the direct successor: for code 18 the
      // shop starts at 17 and must end at 18.
      const int before = GAME::Tutorial::Code(step) - 1;
      ChainShop shop(proposal.type, 1, before);
      shop.BuyFirst(1);
      EXPECT_EQ(shop.Step(), before + 1) << proposal.type << " at step " << before;
    }
  }
  // Here the step after the stored one is not among those the chain proposes, so the same
  // completed purchase must leave the tutorial where it was.
  const std::pair<const char*, int> outOfOrder[] = {
      {"TablesManager", 5}, {"TablesManager", 19}, {"ProductLinesManager", 1}, {"ProductLinesManager", 2},
      {"InteriorManager", 21}, {"CoffeeManager", 12}};
  for (const auto& [type, step] : outOfOrder) {
    ChainShop shop(type, 1, step);
    shop.BuyFirst(1);
    EXPECT_EQ(shop.Step(), step) << type;
  }
}

// Uses literal step numbers. The test above derives both sides from the enum and would follow a
// renumbering; this one would fail.
TEST(AreaManagersTest, TheFirstTablesOfTheTutorialMoveItOn) {
  const std::pair<int, int> cases[] = {{0, 1}, {17, 18}, {24, 25}, {26, 27}};
  for (const auto& [before, after] : cases) {
    ChainShop shop("TablesManager", 1, before);
    shop.BuyFirst(1);
    EXPECT_EQ(shop.Step(), after) << "a table bought at step " << before;
  }
}

TEST(AreaManagersTest, AWorkAreaPurchaseShowsItsCameraTargetAndZoomsInOnlyWhenItHasOne) {
  ChainShop withTarget("WorkAreaManager", 1, -1, {{"cameraTarget", "stationTarget"}});
  auto* camera = withTarget.scene.world->FindObjectOfType<GAME::Camera::CameraScript>();
  // BuyFirst would run 2.5 s and miss the zoom, so the purchase is made by hand and checked after
  // 0.1 s.
  withTarget.scene.SetCoins(1);
  withTarget.scene.MoveTo({0, 0, 0});
  withTarget.scene.Run(0.1);
  ASSERT_EQ(withTarget.scene.Get<GAME::Areas::WorkAreaManager>("chain").CurrentLevel(), 1);
  EXPECT_TRUE(camera->HasTemporaryTarget());
  // The checks fall 1.1, 2.4 and 3.7 s after stepping into the zone. The zoom-in ends by 1.1 s and
  // the hold not before 2.5 s, which leaves about 1.2 s for the way back.
  withTarget.scene.Run(1.0);
  EXPECT_NEAR(camera->Zoom(), 2.0f, 0.05f) << "zoom 2 over 1 s";
  withTarget.scene.Run(1.3);
  EXPECT_NEAR(camera->Zoom(), 2.0f, 0.05f) << "held 1.5 s";
  withTarget.scene.Run(1.3);
  EXPECT_NEAR(camera->Zoom(), 1.0f, 0.05f) << "and back";

  ChainShop without("WorkAreaManager", 1);
  auto* still = without.scene.world->FindObjectOfType<GAME::Camera::CameraScript>();
  without.BuyFirst(1);
  EXPECT_FALSE(still->HasTemporaryTarget());
  EXPECT_FLOAT_EQ(still->Zoom(), 1.0f);
}
