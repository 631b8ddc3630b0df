/*
 * Registers two currencies with the wallet base and keeps their displays in step with the amounts.
 * Setup ties each currency to its preference key for loading and saving; Start sizes the coin bar
 * and shows the first amounts. Later changes come in through OnChangeResourceAmount, which redraws
 * only the currency that changed, so BuyGems draws nothing itself.
 */
#include "lumora/wallet/CoinGemWallet.h"

#include <cmath>

#include "lumora/basic/Formatters.h"
#include "lumora/indicator/IntIndicatorBase.h"
#include "lumora/ui/HealthBarUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::Wallet {

namespace {
const Platform::ComponentRegistration<CoinGemWallet> registration("CoinGemWallet");

const Platform::StateReportRegistration report("resourceWallets", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json wallets = nlohmann::json::array();
  // The search is for the base class, so wallets of other derived classes are listed too.
  for (const ResourceWalletBase* wallet : world.FindObjectsOfType<ResourceWalletBase>()) {
    nlohmann::json amounts = nlohmann::json::object();
    for (const auto& [type, amount] : wallet->Amounts()) amounts[type->GetFullName()] = amount;
    wallets.push_back({{"name", wallet->gameObject().name()}, {"amounts", std::move(amounts)}});
  }
  if (!wallets.empty()) state["resourceWallets"] = std::move(wallets);
});
}  // namespace

void CoinGemWallet::Describe(Platform::ComponentFields<CoinGemWallet>& fields) {
  fields.Field("coinsKey", &CoinGemWallet::coinsKey)
      .Field("gemsKey", &CoinGemWallet::gemsKey)
      .Field("coinsText", &CoinGemWallet::coinsText)
      .Field("gemsText", &CoinGemWallet::gemsText)
      .Field("coinsBar", &CoinGemWallet::coinsBar)
      .Field("coinsBarMaximum", &CoinGemWallet::coinsBarMaximum)
      .Field("coinsPerSegment", &CoinGemWallet::coinsPerSegment)
      .Field("gemsIndicator", &CoinGemWallet::gemsIndicator)
      .Field("gemsIndicatorMaximum", &CoinGemWallet::gemsIndicatorMaximum)
      .Field("coinsPerGem", &CoinGemWallet::coinsPerGem)
      .Method("AddCoins", &CoinGemWallet::AddCoins)
      .Method("AddGems", &CoinGemWallet::AddGems)
      .Method("BuyGems", &CoinGemWallet::BuyGems);
}

void CoinGemWallet::Setup() {
  AddItemType<Coins>(FromUserPrefs(coinsKey), ToUserPrefs(coinsKey));
  AddItemType<Gems>(FromUserPrefs(gemsKey), ToUserPrefs(gemsKey));
}

void CoinGemWallet::Start() {
  // Must come before ShowCoins: SetMaxHealth fills the bar to the maximum, and the real amount
  // then replaces that. A maximum of 110 at 25 per segment gives five segments, with the full bar
  // at 125.
  if (UI::HealthBarUI* bar = coinsBar.Get()) bar->SetMaxHealth(coinsBarMaximum, coinsPerSegment);
  ShowCoins(GetAmount<Coins>());
  ShowGems(GetAmount<Gems>());
}

void CoinGemWallet::BuyGems(std::int32_t count) {
  // A negative count would have a negative price, pass the check below and turn gems back into
  // coins.
  if (count <= 0) return;
  // Multiplied as floats, so a large count can't overflow std::int32_t. Three gems at 30 cost 90;
  // with 89.5 coins nothing changes.
  const float price = static_cast<float>(count) * static_cast<float>(coinsPerGem);
  if (GetAmount<Coins>() < price) return;
  AddAmount<Coins>(-price, true);
  AddAmount<Gems>(static_cast<float>(count), true);
}

void CoinGemWallet::OnChangeResourceAmount(std::type_index type, float currentAmount, float /*addedAmount*/) {
  if (type == Key<Coins>()) ShowCoins(currentAmount);
  if (type == Key<Gems>()) ShowGems(currentAmount);
}

void CoinGemWallet::ShowCoins(float amount) {
  if (coinsText) coinsText->SetText(Basic::Formatters::FormatMoney(amount, true));
  if (coinsBar) coinsBar->SetValue(amount);
}

void CoinGemWallet::ShowGems(float amount) {
  // Rounded down, so 2.9 gems read as 2 and a part of a gem isn't shown as a whole one.
  if (gemsText) gemsText->SetText(std::to_string(static_cast<long long>(std::floor(amount))));
  if (gemsIndicator) gemsIndicator->SetValue(static_cast<std::int32_t>(std::floor(amount)), gemsIndicatorMaximum);
}

}  // namespace Lumora::Wallet
