/*
 * Mirrors the wallet's balance on a label. OnEnable finds the wallet and subscribes to its money
 * event, each event rewrites the label, and OnDisable ends the subscription.
 */
#include "game/basic/UserDataUI.h"

#include <string>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Basic {

namespace {
const Platform::ComponentRegistration<UserDataUI> registration("UserDataUI");
}

void UserDataUI::Describe(Platform::ComponentFields<UserDataUI>& fields) {
  fields.Field("moneyDisplayText", &UserDataUI::moneyDisplayText);
}

void UserDataUI::OnEnable() {
  _playerWallet = GetWorld().FindObjectOfType<::Player::Wallet::Wallet>();
  if (!_playerWallet) return;
  // The handler captures this, so the subscription must not outlive the component; OnDisable
  // resets it for that reason.
  _subscription = _playerWallet->PlayerMoneyEvent.Subscribe([this](int value) { UpdatePlayerMoney(value); });
}

void UserDataUI::OnDisable() { _subscription.Reset(); }

void UserDataUI::UpdatePlayerMoney(std::int32_t value) {
  if (Platform::TextLabel* label = moneyDisplayText.Get()) label->SetText(std::to_string(value));
}

}  // namespace GAME::Basic
