#pragma once

#include <cstdint>

#include "game/basic/Wallet.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

namespace GAME::Basic {

// A second money label that follows the scene's wallet through its change
// event, in plain decimal digits (no 1.5K short form). It listens while
// enabled; a scene without a wallet leaves the label alone.
class UserDataUI : public Platform::Component {
 public:
  Platform::Ref<Platform::TextLabel> moneyDisplayText;  // set in the scene

  // Shows value as plain decimal text.
  void UpdatePlayerMoney(std::int32_t value);

  void OnEnable() override;
  void OnDisable() override;

  static void Describe(Platform::ComponentFields<UserDataUI>& fields);

 private:
  Platform::Ref<::Player::Wallet::Wallet> _playerWallet;
  Platform::Subscription _subscription;  // while listening to _playerWallet
};

}  // namespace GAME::Basic
