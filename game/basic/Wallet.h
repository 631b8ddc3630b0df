#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Platform {
class TextLabel;
}

namespace Player::Wallet {

// The player's coins: the scene's single wallet. The amount persists under
// "PlayerMoney" and every change goes through Save(): the store is written,
// then PlayerMoneyEvent is raised with the new amount, then the label is
// updated. The key M adds 50 coins (a developer shortcut). From inside
// namespace GAME, name this class ::Player::Wallet::Wallet.
class Wallet : public Platform::Component {
 public:
  // Raised inside Save() with the new amount, before the wallet's own label
  // changes. Handlers must unsubscribe before they die.
  Platform::Event<int> PlayerMoneyEvent;

  // Coins held, 0 … 2 147 483 647.
  std::int32_t getMoney() const { return _playerMoney; }

  // Reads the stored amount (0 on a first run) and shows it.
  void Init();
  // Re-reads the store, adds value and saves. The sum stops at 0 and at
  // 2 147 483 647 instead of wrapping.
  void AddMoney(std::int32_t value);
  // Subtracts value from the amount in memory (the store is not re-read);
  // the balance never goes below 0. Then saves.
  void UseMoney(std::int32_t value);
  // Stores the amount, raises PlayerMoneyEvent, updates the label.
  void Save();
  // Shows the amount with the short money format (1.5K) on the label.
  void UpdateText();

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<Wallet>& fields);

 private:
  Platform::Ref<Platform::TextLabel> _moneyDisplayText;  // the main money label; set in the scene
  std::int32_t _playerMoney = 0;
  bool _missingLabelReported = false;
};

}  // namespace Player::Wallet
