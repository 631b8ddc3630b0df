#pragma once

#include <cstdint>
#include <string>

#include "lumora/wallet/Coins.h"
#include "lumora/wallet/Gems.h"
#include "lumora/wallet/ResourceWalletBase.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}
namespace Lumora::Indicator {
class IntIndicatorBase;
}
namespace Lumora::UI {
class HealthBarUI;
}

namespace Lumora::Wallet {

// A purse of two currencies, Coins and Gems, each kept as a float under its
// preference key and saved at every change. It shows them on its labels,
// the coins also on a segmented bar and the gems on an indicator, and
// trades coins for gems.
class CoinGemWallet : public ResourceWalletBase {
 public:
  std::string coinsKey = "Wallet_Coins";
  std::string gemsKey = "Wallet_Gems";
  Platform::Ref<Platform::TextLabel> coinsText;             // may be absent
  Platform::Ref<Platform::TextLabel> gemsText;              // may be absent
  Platform::Ref<UI::HealthBarUI> coinsBar;                  // may be absent
  float coinsBarMaximum = 100.0f;                           // coins of a full bar
  float coinsPerSegment = 25.0f;                            // [> 0]
  Platform::Ref<Indicator::IntIndicatorBase> gemsIndicator;  // may be absent
  std::int32_t gemsIndicatorMaximum = 9;
  std::int32_t coinsPerGem = 30;  // price of one gem

  void Start() override;

  // Bound from the scene (buttons, floor zones, popups).
  void AddCoins(std::int32_t amount) { AddAmount<Coins>(static_cast<float>(amount), true); }
  void AddGems(std::int32_t amount) { AddAmount<Gems>(static_cast<float>(amount), true); }
  // Buys count gems at coinsPerGem each; nothing without enough coins.
  void BuyGems(std::int32_t count);

  static void Describe(Platform::ComponentFields<CoinGemWallet>& fields);

 protected:
  void Setup() override;
  void OnChangeResourceAmount(std::type_index type, float currentAmount, float addedAmount) override;

 private:
  void ShowCoins(float amount);
  void ShowGems(float amount);
};

}  // namespace Lumora::Wallet
