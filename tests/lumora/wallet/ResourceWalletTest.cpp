/*
 * Checks wallets that hold one amount per currency type and connect each to a key in the stored
 * preferences. CoinPurse registers a single currency in Setup and logs every change, which lets
 * the tests see amounts, stored values and notifications separately. AddAmount changes the amount
 * in memory and writes it to the store only if its flag says so; SaveAll writes later. The last
 * test loads the coin and gem wallet with its labels, bar and indicator, trades, and restarts to
 * read the amounts back.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "lumora/indicator/SimpleSegmentIndicator.h"
#include "lumora/ui/HealthBarUI.h"
#include "lumora/wallet/CoinGemWallet.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/lumora/LibraryRig.h"

using namespace Lumora::Wallet;

namespace {

// A wallet of coins only, kept under "Test_Coins"; it remembers every change.
class CoinPurse : public ResourceWalletBase {
 public:
  std::vector<std::tuple<std::string, float, float>> changes;  // currency, amount, added

  using ResourceWalletBase::AddItemType;
  using ResourceWalletBase::FromUserPrefs;
  using ResourceWalletBase::ToUserPrefs;

 protected:
  // Reader and writer must be given the same key, otherwise a saved amount would not come back at
  // the next start.
  void Setup() override { AddItemType<Coins>(FromUserPrefs("Test_Coins"), ToUserPrefs("Test_Coins")); }
  // Gets the new total first and the difference second; both are logged, since neither can be
  // derived from the other.
  void OnChangeResourceAmount(std::type_index type, float currentAmount, float addedAmount) override {
    changes.emplace_back(ClassName(type), currentAmount, addedAmount);
  }
};

CoinPurse& AddPurse(Platform::World& world) {
  return world.CreateGameObject("Purse").AddComponent<CoinPurse>();
}

}  // namespace

TEST(ResourceWalletTest, AmountsStartFromTheStoreAndArePersistedOnlyWhenAsked) {
  LibraryRig rig;
  CoinPurse& fresh = AddPurse(rig.world());
  EXPECT_FLOAT_EQ(fresh.GetAmount<Coins>(), 0.0f) << "a new installation";

  // Stored before Restart and read by the purse created afterwards, so the preferences have to
  // survive the restart.
  rig.prefs().SetFloat("Test_Coins", 3.0f);
  rig.Restart();
  CoinPurse& purse = AddPurse(rig.world());
  EXPECT_FLOAT_EQ(purse.GetAmount<Coins>(), 3.0f);
  purse.AddAmount<Coins>(-5.0f, false);
  EXPECT_FLOAT_EQ(purse.GetAmount<Coins>(), -2.0f) << "nothing limits the amount";
  EXPECT_FLOAT_EQ(rig.prefs().GetFloat("Test_Coins"), 3.0f) << "not saved";
  // One entry only: taking the 3 from the store is not reported as a change.
  EXPECT_EQ(purse.changes, (std::vector<std::tuple<std::string, float, float>>{{"Coins", -2.0f, -5.0f}}));

  // The flag saves the whole amount, including the earlier unsaved change: 3 - 5 + 1.5 = -0.5.
  purse.AddAmount<Coins>(1.5f, true);
  EXPECT_FLOAT_EQ(rig.prefs().GetFloat("Test_Coins"), -0.5f);
  purse.AddAmount<Coins>(10.0f, false);
  purse.SaveAll();
  EXPECT_FLOAT_EQ(rig.prefs().GetFloat("Test_Coins"), 9.5f);
}

TEST(ResourceWalletTest, ACurrencyNotRegisteredIsAnErrorAndChangesNothing) {
  LibraryRig rig;
  CoinPurse& purse = AddPurse(rig.world());
  EXPECT_THROW(purse.GetAmount<Gems>(), std::out_of_range);
  EXPECT_THROW(purse.AddAmount<Gems>(1.0f, true), std::out_of_range);
  EXPECT_THROW(purse.SaveAmount<Gems>(), std::out_of_range);
  // The failed AddAmount must throw before it reaches the change hook.
  EXPECT_TRUE(purse.changes.empty());
  // Caught by hand, because the text of the exception is compared too; FAIL is reached only if
  // nothing was thrown.
  try {
    purse.GetItemTypeDefinition<Gems>();
    FAIL();
  } catch (const std::out_of_range& error) {
    EXPECT_STREQ(error.what(), "Resource type Gemsis not initialized");
  }
  EXPECT_EQ(purse.GetItemTypeDefinition<Coins>().GetFullName(), "Coins");
  // A currency can be registered once. The second attempt throws and leaves the first registration
  // and its amount as they were.
  EXPECT_THROW(purse.AddItemType<Coins>(purse.FromUserPrefs("Other"), purse.ToUserPrefs("Other")), std::logic_error);
  EXPECT_FLOAT_EQ(purse.GetAmount<Coins>(), 0.0f);
}

// Each currency under the concrete wallet's own key, and its displays.
TEST(ResourceWalletTest, TheCoinAndGemWalletKeepsEachCurrencyUnderItsKeyAndShowsIt) {
  LibraryRig rig;
  // Set before Load, so that the wallet finds 70 when it registers its currencies.
  rig.prefs().SetFloat("Wallet_Coins", 70.0f);
  rig.Load(R"({ "objects": [
    { "id": "coins", "name": "CoinsLabel", "components": [ { "type": "TextLabel" } ] },
    { "id": "gems", "name": "GemsLabel", "components": [ { "type": "TextLabel" } ] },
    { "id": "bar", "name": "CoinsBar", "components": [ { "type": "HealthBarUI", "innerBar": "inner" } ] },
    { "id": "inner", "name": "Inner", "parent": "bar", "components": [ { "type": "Image" } ] },
    { "id": "g0", "name": "G0" }, { "id": "g1", "name": "G1" }, { "id": "g2", "name": "G2" },
    { "id": "gemMeter", "name": "GemMeter", "components": [ { "type": "SimpleSegmentIndicator", "segments": ["g0", "g1", "g2"] } ] },
    { "id": "wallet", "name": "Wallet", "components": [ { "type": "CoinGemWallet", "coinsText": "coins", "gemsText": "gems",
        "coinsBar": "bar", "coinsBarMaximum": 100, "coinsPerSegment": 25, "gemsIndicator": "gemMeter",
        "gemsIndicatorMaximum": 3, "coinsPerGem": 30 } ] } ] })");
  rig.Step();
  auto& wallet = rig.Get<CoinGemWallet>("Wallet");
  EXPECT_EQ(rig.Get<Platform::TextLabel>("CoinsLabel").text, "70");
  EXPECT_EQ(rig.Get<Platform::TextLabel>("GemsLabel").text, "0");
  // 100 coins at 25 per segment make 4 whole segments, so the maximum is not rounded up and the
  // fill is 70 / 100.
  EXPECT_FLOAT_EQ(rig.Get<Platform::Image>("Inner").fillAmount, 0.7f);

  // Two gems cost 2 * 30 = 60 coins, leaving 10. Both currencies are stored without a call to
  // SaveAll.
  wallet.BuyGems(2);
  EXPECT_FLOAT_EQ(wallet.GetAmount<Coins>(), 10.0f);
  EXPECT_FLOAT_EQ(wallet.GetAmount<Gems>(), 2.0f);
  EXPECT_FLOAT_EQ(rig.prefs().GetFloat("Wallet_Coins"), 10.0f);
  EXPECT_FLOAT_EQ(rig.prefs().GetFloat("Wallet_Gems"), 2.0f);
  EXPECT_EQ(rig.Get<Platform::TextLabel>("GemsLabel").text, "2");
  EXPECT_TRUE(rig.Object("G1").activeSelf());
  EXPECT_FALSE(rig.Object("G2").activeSelf());

  // One gem costs 30 and only 10 coins are left. BuyGems has to check this itself, because
  // AddAmount accepts negative totals.
  wallet.BuyGems(1);
  EXPECT_FLOAT_EQ(wallet.GetAmount<Coins>(), 10.0f) << "too few coins: no trade";
  // 10 + 1490 = 1500, which the label shortens.
  wallet.AddCoins(1490);
  EXPECT_EQ(rig.Get<Platform::TextLabel>("CoinsLabel").text, "1.5K");

  rig.Restart();
  rig.Step();
  EXPECT_FLOAT_EQ(rig.Get<CoinGemWallet>("Wallet").GetAmount<Coins>(), 1500.0f);
  EXPECT_FLOAT_EQ(rig.Get<CoinGemWallet>("Wallet").GetAmount<Gems>(), 2.0f);
}
