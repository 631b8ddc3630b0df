/*
 * Keeps the coin balance in memory and in the preference store. AddMoney and UseMoney compute the
 * new balance, clamp it and hand over to Save, which stores it, tells the subscribers and redraws
 * the label. Awake loads the balance, so payments made later start from the stored amount.
 */
#include "game/basic/Wallet.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/basic/SaveKeyStrings.h"
#include "lumora/basic/Formatters.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace Player::Wallet {

namespace {

const Platform::ComponentRegistration<Wallet> registration("Wallet");

const Platform::StateReportRegistration report("wallet", [](const Platform::World& world, nlohmann::json& state) {
  if (const Wallet* wallet = world.FindObjectOfType<Wallet>()) state["wallet"] = {{"coins", wallet->getMoney()}};
});

constexpr std::int32_t CheatCoins = 50;  // added by the key M

// The balance stays within 0 … 2 147 483 647 whatever is added or paid.
std::int32_t ClampToBalance(std::int64_t value) {
  // Callers compute in 64 bits, so nothing wraps before the clamp: 2 147 483 600 + 50 gives 2 147
  // 483 650 and is held at 2 147 483 647, while 30 - 50 gives -20 and becomes 0.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void Wallet::Describe(Platform::ComponentFields<Wallet>& fields) {
  fields.Field("_moneyDisplayText", &Wallet::_moneyDisplayText);
}

void Wallet::Awake() { Init(); }

void Wallet::Update() {
  if (GetWorld().GetInput().GetKeyDown(Platform::Key::M)) AddMoney(CheatCoins);
}

void Wallet::Init() {
  _playerMoney = GetWorld().GetPrefs().GetInt(GAME::Basic::SaveKeyStrings::PLAYER_MONEY);
  UpdateText();
}

void Wallet::AddMoney(std::int32_t value) {
  // Replaces the amount in memory with the stored one, so a change not yet passed through Save
  // would be lost here.
  Init();
  _playerMoney = ClampToBalance(static_cast<std::int64_t>(_playerMoney) + value);
  Save();
}

// A value above the balance empties the wallet without telling the caller, so callers that must
// know what was really paid have to cap it first, as BuyingProcess does.
void Wallet::UseMoney(std::int32_t value) {
  _playerMoney = ClampToBalance(static_cast<std::int64_t>(_playerMoney) - value);
  Save();
}

void Wallet::Save() {
  // Stored before the event is raised, so a handler that calls AddMoney, which re-reads the store,
  // starts from the new amount.
  GetWorld().GetPrefs().SetInt(GAME::Basic::SaveKeyStrings::PLAYER_MONEY, _playerMoney);
  if (PlayerMoneyEvent.HasSubscribers()) PlayerMoneyEvent.Invoke(_playerMoney);
  UpdateText();
}

void Wallet::UpdateText() {
  if (Platform::TextLabel* label = _moneyDisplayText.Get()) {
    label->SetText(Lumora::Basic::Formatters::FormatMoney(static_cast<float>(_playerMoney), false));
    return;
  }
  // A scene error; the coins are still counted and stored, so say it once
  // rather than break every caller that pays or collects.
  if (!_missingLabelReported) {
    _missingLabelReported = true;
    Platform::Log::ComponentError(*this, "No money label", "set _moneyDisplayText in the scene");
  }
}

}  // namespace Player::Wallet
