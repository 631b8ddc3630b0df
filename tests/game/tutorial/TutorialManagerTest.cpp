/*
 * Runs the tutorial in a full scene, built as JSON and loaded into a fresh world, and checks what
 * each accepted step does to the text, marker, compass, camera, scene objects, wallet and stored
 * preferences. Tests propose steps to the manager, which takes only the one that follows the
 * current step and then ignores proposals for a short time. The preference store outlives the
 * worlds, so loading again acts as a restart of the game. Values that a run should find in the
 * store must therefore be written before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "game/basic/SaveKeyStrings.h"
#include "game/basic/Wallet.h"
#include "game/camera/CameraScript.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialMoney.h"
#include "lumora/idle_arcade/ArcadeCompass.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/TempFolder.h"

using GAME::Tutorial::TutorialManager;
using GAME::Tutorial::TutorialMoney;
using GAME::Tutorial::TutorialStepName;
using Platform::Vector3;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A scene with the wallet and the tutorial under the scene container, a
// player carrying the compass, the follow camera, three step targets, a
// tutorial coin, and objects, trigger volumes and buttons that step 2
// switches. Every step n of the 29 says "Step n" and points at target n % 3.
// Step 2 gives 25 coins, step 10 gives 40. Worlds come and go over one
// store, as runs of the game do.
class TutorialManagerTest : public ::testing::Test {
 protected:
  TutorialManagerTest() : store(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {}

  // The id doubles as the name, so tests can look an object up by the same string that other
  // entries use to refer to it.
  static nlohmann::json Object(const std::string& id, nlohmann::json components = nlohmann::json::array(),
                               Vector3 position = Vector3{0.0f}) {
    return {{"id", id}, {"name", id}, {"transform", {{"position", {position.x, position.y, position.z}}}},
            {"components", std::move(components)}};
  }

  // Can be called again within a test: the old world is dropped, a new one is built over the same
  // store, and only what was saved carries over. Pointers and references taken from the earlier
  // world are invalid afterwards, and tutorial is looked up anew.
  void Load() {
    nlohmann::json steps = nlohmann::json::array();
    for (int n = 0; n <= 28; ++n) {
      // The scene names a step by its enum name, while the store and GetStep use its number, so
      // the two must agree for every n from 0 to 28.
      nlohmann::json step = {{"text", "Step " + std::to_string(n)},
                             {"stepID", Platform::EnumName(static_cast<TutorialStepName>(n))},
                             {"target", "target" + std::to_string(n % 3)}};
      // Every kind of switch sits on this one step. The "Before" items start on and the "After"
      // items start off further down, so each flag has to change for the test to pass.
      if (n == 2) {
        step["moneyForStep"] = 25;
        step["disableObjects"] = {"shownBefore"};
        step["enableObjects"] = {"shownAfter"};
        step["disableCollider"] = {"zoneBefore"};
        step["enableCollider"] = {"zoneAfter"};
        step["disableButtons"] = {"buttonBefore"};
        step["enableButtons"] = {"buttonAfter"};
      }
      if (n == 10) step["moneyForStep"] = 40;
      steps.push_back(std::move(step));
    }
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(Object("services", {{{"type", "SceneComponentContainer"}}}));
    objects.push_back(Object("wallet", {{{"type", "Wallet"}, {"_moneyDisplayText", "moneyLabel"}}}));
    // The parent is set on the entry pushed last, so this line must directly follow that push. The
    // same holds for the other uses of back().
    objects.back()["parent"] = "services";
    objects.push_back(Object("tutorial", {{{"type", "TutorialManager"},
                                           {"canvasTarget", "marker"},
                                           {"tutorialText", "tutorialText"},
                                           {"tutorialSteps", steps}}}));
    objects.back()["parent"] = "services";
    objects.push_back(Object("moneyLabel", {{{"type", "TextLabel"}}}));
    objects.push_back(Object("tutorialText", {{{"type", "TextLabel"}, {"text", "(scene text)"}}}));
    objects.push_back(Object("marker"));
    objects.push_back(Object("player", {{{"type", "ArcadeCompass"}, {"compassObject", "pointer"},
                                         {"visibleObject", "pointerArrow"}}}));
    objects.push_back(Object("pointer"));
    objects.back()["parent"] = "player";
    objects.push_back(Object("pointerArrow"));
    objects.back()["parent"] = "pointer";
    objects.push_back(Object("camera", {{{"type", "Camera"}},
                                        {{"type", "CameraScript"}, {"targetObject", "player"}, {"damping", 100}}}));
    // The targets stand at x = 10, 20 and 30 with z = 5, clear of the player at the origin, so a
    // marker, compass or camera that never moved cannot pass for one that did.
    for (int i = 0; i < 3; ++i) {
      objects.push_back(Object("target" + std::to_string(i), nlohmann::json::array(),
                               {10.0f * static_cast<float>(i + 1), 0.0f, 5.0f}));
    }
    // The id 7 becomes the end of the key under which the coin is remembered as collected.
    objects.push_back(Object("coin", {{{"type", "SphereCollider"}, {"isTrigger", true}},
                                      {{"type", "TutorialMoney"}, {"id", 7}, {"rewardValue", 30}}}));
    objects.push_back(Object("shownBefore"));
    objects.push_back(Object("shownAfter"));
    objects.back()["active"] = false;
    objects.push_back(Object("zoneBefore", {{{"type", "SphereCollider"}, {"isTrigger", true}}}));
    objects.push_back(Object("zoneAfter", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"enabled", false}}}));
    objects.push_back(Object("buttonBefore", {{{"type", "Button"}}}));
    objects.push_back(Object("buttonAfter", {{{"type", "Button"}, {"enabled", false}}}));
    // Binds the press to the manager by object id and method name, so the camera test goes through
    // the same event route as a click in the scene.
    objects.push_back(Object("showTarget", {{{"type", "Button"},
                                             {"onClick", {{{"target", "tutorial"}, {"method", "ButtonCameraTarget"}}}}}}));

    // The old world goes before the new one is created, so two worlds never work on the store at
    // the same time.
    world.reset();
    world = std::make_unique<Platform::World>(Platform::WorldOptions{.prefs = store.get()});
    world->LoadScene(folder.Write("scene.json", nlohmann::json{{"objects", objects}}.dump()));
    tutorial = world->FindObjectOfType<TutorialManager>();
    // A failed ASSERT in a helper leaves only the helper, so the calling test would carry on with
    // a null tutorial.
    ASSERT_NE(tutorial, nullptr);
  }

  void Run(double seconds) {
    // Steps whole frames until the time is reached. Summing 1/60 leaves rounding errors, and the
    // 1e-9 margin stops these from adding a frame: 0.3 s stays 18 steps, and Run(FRAME) is exactly
    // one.
    const double until = world->GetTime().time() + seconds;
    while (world->GetTime().time() + 1e-9 < until) world->Step(FRAME);
  }
  // Proposes the steps in order, as one event of the game does.
  void Propose(std::initializer_list<TutorialStepName> steps) {
    // No frame passes between the proposals, so once one is accepted the rest of the list arrives
    // while the guard is active.
    for (const TutorialStepName step : steps) tutorial->NextStep(step, false);
  }
  std::string Text() const { return world->FindObject("tutorialText")->GetComponent<Platform::TextLabel>()->text; }
  int Coins() const { return world->FindObjectOfType<Player::Wallet::Wallet>()->getMoney(); }
  Platform::GameObject& Find(const std::string& name) const { return *world->FindObject(name); }
  template <class T>
  T& Get(const std::string& name) const {
    return *Find(name).GetComponent<T>();
  }

  // Order matters here. The folder must exist before the store opens its file in it, and members
  // are destroyed in reverse, so the world goes first, then the store, then the folder.
  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> store;
  std::unique_ptr<Platform::World> world;
  TutorialManager* tutorial = nullptr;
};

}  // namespace

TEST_F(TutorialManagerTest, FirstStartShowsStepZeroWithItsActions) {
  Load();
  // No frame has been stepped yet, so the step and all its actions must be in place by the time
  // the scene has loaded.
  EXPECT_EQ(tutorial->GetStep(), 0);
  EXPECT_EQ(Text(), "Step 0");
  EXPECT_EQ(store->GetInt(TutorialManager::CURRENT_STEP_KEY), 0);
  // Completion has a key of its own for each step, the prefix plus the step number, and is
  // recorded as soon as the step is shown, not when the player moves on.
  EXPECT_EQ(store->GetInt(TutorialManager::COMPLETED_KEY + "0"), 1);
  EXPECT_EQ(tutorial->GetTutorialSteps(false)[0].isCompleted, 1);

  const Vector3 target = Find("target0").transform().position();
  ExpectNear(Find("marker").transform().position(), target, "the world marker stands on the target");
  const auto& compass = Get<Lumora::IdleArcade::ArcadeCompass>("player");
  EXPECT_TRUE(compass.HasTarget());
  ExpectNear(compass.TargetPosition(), target);
  EXPECT_TRUE(Get<GAME::Camera::CameraScript>("camera").HasTemporaryTarget());

  // The camera waits 0.5 s, then glides there over 0.8 s.
  Run(1.4);
  // At 1.4 s the glide, which ends at 0.5 + 0.8 = 1.3 s, is over and the camera still rests on the
  // target. With the player at the origin, the shift equals the target's position (10, 0, 5).
  ExpectNear(Get<GAME::Camera::CameraScript>("camera").TemporaryShift(), target, "", 1e-2f);
}

TEST_F(TutorialManagerTest, OnlyTheStepAfterTheCurrentOneIsTaken) {
  Load();
  // Longer than the 0.2 s guard, so a refusal below cannot come from a guard left by the start-up
  // step.
  Run(0.3);
  // A table purchase proposes 1, 18, 25 and 27, in that order: only 1 follows step 0.
  Propose({TutorialStepName::BuyReception, TutorialStepName::BuyRMBun, TutorialStepName::BuyRMEcler,
           TutorialStepName::BuyRMCake});
  EXPECT_EQ(tutorial->GetStep(), 1);
  EXPECT_EQ(Text(), "Step 1");
  Run(0.3);
  // Step 2 is the one that would be accepted now and it is not in this list, so neither the
  // current step nor the stored one moves.
  Propose({TutorialStepName::BuyRMBun, TutorialStepName::TakeFlour, TutorialStepName::BuyReception});
  EXPECT_EQ(tutorial->GetStep(), 1) << "steps ahead, behind and the current one are ignored";
  EXPECT_EQ(store->GetInt(TutorialManager::CURRENT_STEP_KEY), 1);
}

TEST_F(TutorialManagerTest, ProposalsWithinTwoTenthsOfASecondAreDroppedNotQueued) {
  Load();
  Run(0.3);
  Propose({TutorialStepName::BuyReception});
  ASSERT_TRUE(tutorial->GuardActive());
  // The second proposal comes 0.15 s after the first, inside the guard. A further 0.1 s makes 0.25
  // s, by which time the guard has run out, and the same proposal is then accepted.
  Run(0.15);
  Propose({TutorialStepName::BuyRMBaguette});
  EXPECT_EQ(tutorial->GetStep(), 1);
  Run(0.1);
  EXPECT_FALSE(tutorial->GuardActive());
  EXPECT_EQ(tutorial->GetStep(), 1) << "the dropped proposal did not wait for the guard";
  Propose({TutorialStepName::BuyRMBaguette});
  EXPECT_EQ(tutorial->GetStep(), 2);
}

TEST_F(TutorialManagerTest, AStepSwitchesObjectsCollidersAndButtonsAndGivesItsCoins) {
  Load();
  Run(0.3);
  Propose({TutorialStepName::BuyReception});
  Run(0.3);
  Propose({TutorialStepName::BuyRMBaguette});
  // The checks follow the proposal without a frame between them, so the switches and the coins
  // must take effect inside the call. The coins are also in the store already and would survive an
  // exit right here.
  EXPECT_FALSE(Find("shownBefore").activeSelf());
  EXPECT_TRUE(Find("shownAfter").activeSelf());
  EXPECT_FALSE(Get<Platform::SphereCollider>("zoneBefore").enabled());
  EXPECT_TRUE(Get<Platform::SphereCollider>("zoneAfter").enabled());
  EXPECT_FALSE(Get<Platform::Button>("buttonBefore").enabled());
  EXPECT_TRUE(Get<Platform::Button>("buttonAfter").enabled());
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(store->GetInt(GAME::Basic::SaveKeyStrings::PLAYER_MONEY), 25);
}

TEST_F(TutorialManagerTest, ARestartShowsTheStoredStepAgainAndGivesItsCoinsAgain) {
  store->SetInt(TutorialManager::CURRENT_STEP_KEY, 10);
  store->SetInt(GAME::Basic::SaveKeyStrings::PLAYER_MONEY, 100);
  Load();
  EXPECT_EQ(tutorial->GetStep(), 10);
  EXPECT_EQ(Text(), "Step 10");
  // Showing step 10 again pays its 40 coins on top of the stored 100. A second payment later in
  // the test would show up as 180.
  EXPECT_EQ(Coins(), 140);
  Run(0.3);
  Propose({TutorialStepName::BuyCoffeeMachine});
  EXPECT_EQ(tutorial->GetStep(), 11);

  Load();  // the next run starts at step 11, which gives nothing
  EXPECT_EQ(tutorial->GetStep(), 11);
  EXPECT_EQ(Coins(), 140);
}

TEST_F(TutorialManagerTest, AStoredTutorialOffKeepsItInert) {
  store->SetInt(TutorialManager::DISABLED_KEY, 1);
  Load();
  EXPECT_FALSE(tutorial->IsTutorialEnabled());
  // Besides showing nothing, a switched-off tutorial writes no current step, so the key stays
  // absent rather than becoming 0 or -1.
  EXPECT_EQ(tutorial->GetStep(), -1);
  EXPECT_EQ(Text(), "(scene text)");
  EXPECT_FALSE(store->HasKey(TutorialManager::CURRENT_STEP_KEY));
  EXPECT_FALSE(Get<GAME::Camera::CameraScript>("camera").HasTemporaryTarget());
  EXPECT_FALSE(Get<Lumora::IdleArcade::ArcadeCompass>("player").HasTarget());
  Run(0.3);
  Propose({TutorialStepName::BuyTable});
  tutorial->ButtonCameraTarget();
  EXPECT_EQ(tutorial->GetStep(), -1);
  EXPECT_FALSE(Get<GAME::Camera::CameraScript>("camera").HasTemporaryTarget());
}

TEST_F(TutorialManagerTest, TheCameraButtonGlidesToTheTargetWithoutDelay) {
  Load();
  Run(3.5);  // the start-up glide is over
  ASSERT_FALSE(Get<GAME::Camera::CameraScript>("camera").HasTemporaryTarget());
  ASSERT_TRUE(Get<Platform::Button>("showTarget").Press());
  Run(0.4);
  // The start-up glide waits 0.5 s. After 0.4 s such a wait would still hold the shift at 0, so a
  // shift above 1 towards x = 10 proves that the button skips it.
  EXPECT_GT(Get<GAME::Camera::CameraScript>("camera").TemporaryShift().x, 1.0f);
}

TEST_F(TutorialManagerTest, ATutorialCoinIsCollectedOnceForGood) {
  Load();
  Run(FRAME);
  auto& coin = Get<TutorialMoney>("coin");
  const auto& trigger = Get<Platform::SphereCollider>("coin");
  // The first pickup must mark the coin at once, because the object itself lasts until the next
  // frame. The disabled trigger and the stored flag are both checked before that frame runs.
  EXPECT_TRUE(coin.PickUp());
  EXPECT_FALSE(coin.PickUp()) << "a second contact before the coin is gone gives nothing";
  EXPECT_FALSE(trigger.enabled());
  EXPECT_EQ(store->GetInt(GAME::Basic::SaveKeyStrings::TUTORIAL_MONEY + "7"), 1);
  Run(FRAME);
  EXPECT_EQ(world->FindObject("coin"), nullptr);

  // The scene still lists the coin, so it is created again and has to remove itself during its
  // first frame because of the stored flag.
  Load();
  Run(FRAME);
  EXPECT_EQ(world->FindObject("coin"), nullptr) << "gone before the player could touch it again";
}

TEST_F(TutorialManagerTest, AStoredStepBeyondTheListIsNamedAndIgnored) {
  store->SetInt(TutorialManager::CURRENT_STEP_KEY, 40);
  // Capturing starts before the load, since the message is written while the scene starts up.
  Platform::LogCapture log;
  Load();
  EXPECT_TRUE(log.Contains("has no step 40"));
  EXPECT_EQ(Text(), "(scene text)");
  // The list ends at 28. The stored number is kept as it is, neither clamped to the last step nor
  // reset to 0.
  EXPECT_EQ(tutorial->GetStep(), 40);
}
