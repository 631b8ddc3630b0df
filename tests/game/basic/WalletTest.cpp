/*
 * Exercises the player's coins and level together with the labels that show them, the preference
 * store that keeps them and the event that announces changes. The fixture seeds the store if
 * asked, then loads a small scene whose wallet picks up the stored amount during loading. Tests
 * change the amount through the wallet and compare four views of it: memory, store, event and
 * labels. The amount is expected to stay between zero and the largest 32-bit value whatever is
 * added or used.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "game/basic/PlayerData.h"
#include "game/basic/SaveKeyStrings.h"
#include "game/basic/UserDataUI.h"
#include "game/basic/Wallet.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempFolder.h"

using GAME::Basic::PlayerData;
using GAME::Basic::SaveKeyStrings;
using GAME::Basic::UserDataUI;
using Player::Wallet::Wallet;

namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();

// A scene with the wallet and its label, the second label and player data.
class WalletTest : public ::testing::Test {
 protected:
  // storedMoney < 0 leaves "PlayerMoney" absent (a first run).
  void Load(std::int32_t storedMoney = -1) {
    // Seeding has to come before LoadScene: the wallet already holds the stored amount when
    // loading returns, without any frame having run.
    if (storedMoney >= 0) world.GetPrefs().SetInt(SaveKeyStrings::PLAYER_MONEY, storedMoney);
    world.LoadScene(folder.Write("scene.json", R"({ "objects": [
      { "id": "hud", "name": "MoneyLabel", "components": [ { "type": "TextLabel" } ] },
      { "id": "second", "name": "SecondLabel", "components": [ { "type": "TextLabel", "text": "-" } ] },
      { "id": "wallet", "name": "Wallet", "components": [ { "type": "Wallet", "_moneyDisplayText": "hud" } ] },
      { "id": "ui", "name": "UserData", "components": [ { "type": "UserDataUI", "moneyDisplayText": "second" } ] },
      { "id": "player", "name": "PlayerData", "components": [ { "type": "PlayerData" } ] } ] })"));
    wallet = world.FindObjectOfType<Wallet>();
    ASSERT_NE(wallet, nullptr);
  }
  std::string Label(const std::string& object) const {
    return world.FindObject(object)->GetComponent<Platform::TextLabel>()->text;
  }
  int StoredMoney() const { return world.GetPrefs().GetInt(SaveKeyStrings::PLAYER_MONEY); }

  // Declared before the world so that it outlives it on destruction.
  TempFolder folder;
  Platform::World world;
  Wallet* wallet = nullptr;
};

}  // namespace

TEST_F(WalletTest, FirstRunShowsAndHoldsZero) {
  Load();
  EXPECT_EQ(wallet->getMoney(), 0);
  EXPECT_EQ(Label("MoneyLabel"), "0");
  EXPECT_EQ(Label("SecondLabel"), "-");  // follows changes only
}

TEST_F(WalletTest, StartsFromTheStoredAmount) {
  Load(1500);
  EXPECT_EQ(wallet->getMoney(), 1500);
  EXPECT_EQ(Label("MoneyLabel"), "1.5K");
}

// 50 - 70 would be -20; the wallet stops at 0, stores that and raises the event once with the
// resulting amount, not with the amount requested.
TEST_F(WalletTest, UsingMoreThanHeldLeavesZero) {
  Load(50);
  std::vector<int> raised;
  const auto subscription = wallet->PlayerMoneyEvent.Subscribe([&](int value) { raised.push_back(value); });
  wallet->UseMoney(70);
  EXPECT_EQ(wallet->getMoney(), 0);
  EXPECT_EQ(StoredMoney(), 0);
  // A missing key reads as 0 too, so this shows that the zero was really written.
  EXPECT_TRUE(world.GetPrefs().HasKey(SaveKeyStrings::PLAYER_MONEY));
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_EQ(Label("MoneyLabel"), "0");
}

TEST_F(WalletTest, UseMoneyTrustsMemoryAndAddMoneyRereadsTheStore) {
  Load(100);
  world.GetPrefs().SetInt(SaveKeyStrings::PLAYER_MONEY, 500);  // behind the wallet's back
  // The result is 100 - 30 = 70 from memory; starting from the stored 500 would give 470. The save
  // then overwrites the 500.
  wallet->UseMoney(30);
  EXPECT_EQ(wallet->getMoney(), 70);
  EXPECT_EQ(StoredMoney(), 70);

  world.GetPrefs().SetInt(SaveKeyStrings::PLAYER_MONEY, 500);
  // Here the stored 500 wins over the 70 in memory: 500 + 10 = 510, not 80.
  wallet->AddMoney(10);
  EXPECT_EQ(wallet->getMoney(), 510);
  EXPECT_EQ(StoredMoney(), 510);
}

// The handler records what it can see while the event is being raised. A subscriber may therefore
// rely on the store being current, but not on the wallet's own label.
TEST_F(WalletTest, SaveWritesTheStoreThenRaisesTheEventThenUpdatesTheLabel) {
  Load();
  std::string labelInHandler;
  int storedInHandler = -1;
  const auto subscription = wallet->PlayerMoneyEvent.Subscribe([&](int) {
    labelInHandler = Label("MoneyLabel");
    storedInHandler = StoredMoney();
  });
  wallet->AddMoney(1500);
  EXPECT_EQ(labelInHandler, "0");  // still the old text
  EXPECT_EQ(storedInHandler, 1500);
  EXPECT_EQ(Label("MoneyLabel"), "1.5K");
}

TEST_F(WalletTest, KeyMAddsFiftyOncePerPress) {
  Load(1000);
  // M goes down in the second frame and stays held.
  class PressMInSecondFrame : public Platform::InputSource {
   public:
    void Poll(double, Platform::Input& input) override {
      // The key is pressed in poll 2 and not released, so it is down in frames 2, 3 and 4.
      // Reacting to the held state would add 150 and end at 1150 instead of 1050.
      if (++_polls == 2) input.PressKey(Platform::Key::M);
    }

   private:
    int _polls = 0;
  };
  world.GetInput().SetSource(std::make_unique<PressMInSecondFrame>());
  for (int frame = 0; frame < 4; ++frame) world.Step(Frame);
  EXPECT_EQ(wallet->getMoney(), 1050);
  EXPECT_EQ(StoredMoney(), 1050);
  // The short form keeps one decimal and hides the added 50; the second label shows the full
  // digits.
  EXPECT_EQ(Label("MoneyLabel"), "1.0K");
  EXPECT_EQ(Label("SecondLabel"), "1050");
}

TEST_F(WalletTest, AddingANegativeAmountStopsAtZero) {
  Load(30);
  // 30 plus the smallest 32-bit value still fits the type but is far below zero, so this tests the
  // lower limit rather than wrapping.
  wallet->AddMoney(std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(wallet->getMoney(), 0);
  EXPECT_EQ(StoredMoney(), 0);
  wallet->AddMoney(-1);
  EXPECT_EQ(wallet->getMoney(), 0);
}

// Ten below the limit, adding 50 would overshoot by 40. Using -5 at the limit is an addition in
// disguise and needs the same cap.
TEST_F(WalletTest, AdditionStopsAtTheLargestAmount) {
  Load(Int32Max - 10);
  wallet->AddMoney(50);
  EXPECT_EQ(wallet->getMoney(), Int32Max);
  EXPECT_EQ(StoredMoney(), Int32Max);
  EXPECT_EQ(Label("MoneyLabel"), "2.1B");
  wallet->UseMoney(-5);  // a negative payment must not wrap either
  EXPECT_EQ(wallet->getMoney(), Int32Max);
  wallet->UseMoney(Int32Max);
  EXPECT_EQ(wallet->getMoney(), 0);
}

TEST_F(WalletTest, UserDataUIShowsPlainDigitsWhileEnabled) {
  Load();
  wallet->AddMoney(12345);
  EXPECT_EQ(Label("SecondLabel"), "12345");
  EXPECT_EQ(Label("MoneyLabel"), "12.3K");

  world.FindObject("UserData")->GetComponent<UserDataUI>()->SetEnabled(false);
  wallet->UseMoney(45);
  EXPECT_EQ(Label("SecondLabel"), "12345");
  // With UserDataUI disabled nobody is subscribed, which also shows that the wallet updates its
  // own label directly and not through its event.
  EXPECT_FALSE(wallet->PlayerMoneyEvent.HasSubscribers());
}

TEST_F(WalletTest, PlayerLevelCountsPurchasesAndPersists) {
  // A value other than -1 is set first, so the check after loading proves that creating the scene
  // changed it.
  world.targetFrameRate = 30;
  Load();
  auto* playerData = world.FindObjectOfType<PlayerData>();
  ASSERT_NE(playerData, nullptr);
  EXPECT_EQ(world.targetFrameRate, -1);  // set on creation
  world.Step(Frame);
  EXPECT_EQ(playerData->GetLevel(), 0);
  playerData->AddLevel();
  playerData->AddLevel();
  EXPECT_EQ(playerData->GetLevel(), 2);
  EXPECT_EQ(world.GetPrefs().GetInt(SaveKeyStrings::PLAYER_LEVEL), 2);
}

TEST_F(WalletTest, LevelIsReadBeforeTheFirstFrame) {
  world.GetPrefs().SetInt(SaveKeyStrings::PLAYER_LEVEL, 7);
  Load();
  world.Step(Frame);
  auto* playerData = world.FindObjectOfType<PlayerData>();
  EXPECT_EQ(playerData->GetLevel(), 7);
  // 7 becomes 8; a level counted from zero would overwrite the stored progress with 1.
  playerData->AddLevel();
  EXPECT_EQ(world.GetPrefs().GetInt(SaveKeyStrings::PLAYER_LEVEL), 8);
}

TEST_F(WalletTest, StateReportShowsCoinsAndLevel) {
  world.GetPrefs().SetInt(SaveKeyStrings::PLAYER_LEVEL, 3);
  Load(420);
  world.Step(Frame);
  const nlohmann::json state = Platform::StateReport::Build(world);
  EXPECT_EQ(state["wallet"], (nlohmann::json{{"coins", 420}}));
  EXPECT_EQ(state["level"], 3);
}

TEST_F(WalletTest, MoneySurvivesARestart) {
  const auto file = folder / "prefs.sqlite3";
  {
    auto store = Platform::PreferenceStore::Open(file);
    // The world receives a plain pointer to the store, so the store is declared first and
    // destroyed last. Both end with this block, and the second world can find the coins only in
    // the file.
    Platform::World first(Platform::WorldOptions{.prefs = store.get()});
    first.LoadScene(folder.Write("wallet.json", R"({ "objects": [
      { "id": "hud", "components": [ { "type": "TextLabel" } ] },
      { "id": "wallet", "components": [ { "type": "Wallet", "_moneyDisplayText": "hud" } ] } ] })"));
    first.FindObjectOfType<Wallet>()->AddMoney(75);
  }
  auto store = Platform::PreferenceStore::Open(file);
  Platform::World second(Platform::WorldOptions{.prefs = store.get()});
  second.LoadScene(folder / "wallet.json");
  EXPECT_EQ(second.FindObjectOfType<Wallet>()->getMoney(), 75);
}
