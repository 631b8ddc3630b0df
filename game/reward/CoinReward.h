#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/Template.h"

namespace Platform {
class Animator;
class Collider;
class ParticleEffect;
class TextLabel;
}  // namespace Platform

namespace GAME::Reward {

// A pile of coins on the floor holding money for the player: one coin object
// per unit of money, stacked in a grid under the pile. The amount persists
// under "MoneyPlaceValue" + id, written after every change, and the coins are
// rebuilt from it once before the first frame. The pile's object carries the
// tag "coins", by which the player recognises it.
class CoinReward : public Platform::Component {
 public:
  static inline const std::string TAG = "coins";  // the pile object's tag

  std::int32_t id = 0;   // makes the preference key unique; set in the scene
  bool picked = false;   // the player's pickup ignores the pile while true
  Platform::TemplatePtr coinPrefab;  // one coin, with an animator that has the trigger "in"
  Platform::Ref<Platform::Animator> moneyTextAnimator;  // the amount label's animator (trigger "show")
  Platform::Ref<Platform::ParticleEffect> setCoinParticle;  // plays when coins are added
  std::int32_t maxWidth = 1;   // coins per row [>= 1]
  std::int32_t maxLength = 1;  // rows per layer [>= 1]

  // Money in the pile.
  std::int32_t RewardValue() const { return _rewardValue; }
  // Coin objects in the order added.
  const std::vector<Platform::Ref<Platform::GameObject>>& CoinsInStack() const { return _coinsInStack; }
  // The preference key of the amount.
  std::string SaveKey() const;

  // Adds rewardValue to the amount and one coin per unit, saves, and switches
  // the pile's volume off and on so a character standing in it enters anew.
  void AddMoney(std::int32_t rewardValue);
  // Empties the pile: the label shows "+<amount>$", the coins play "in" one
  // after another 0.07 s apart and vanish 0.1 s after it, the amount becomes
  // 0 and is saved. The caller has read RewardValue() first; pickedValue is
  // set to 0 and carries nothing.
  void PickAll(std::int32_t& pickedValue);

  void Start() override;

  static void Describe(Platform::ComponentFields<CoinReward>& fields);

 private:
  static constexpr float COIN_PITCH_X = -0.28f;  // [units] between two coins of a row
  static constexpr float COIN_PITCH_Y = 0.3f;    // [units] between two layers
  static constexpr float COIN_PITCH_Z = 0.47f;   // [units] between two rows
  static constexpr float PICK_INTERVAL = 0.07f;  // [s] between two coins leaving
  static constexpr float PICK_LINGER = 0.1f;     // [s] a coin stays after its "in"

  void AdvanceCell();
  void Save() const;
  Platform::Sequence PlayCoinExit(Platform::Ref<Platform::GameObject> coin, float delay);

  std::int32_t _rewardValue = 0;
  std::vector<Platform::Ref<Platform::GameObject>> _coinsInStack;
  Platform::Ref<Platform::Collider> _collider;   // the pile's own volume, from Start
  Platform::Ref<Platform::TextLabel> _moneyText;  // under moneyTextAnimator, from Start
  std::int32_t _width = 0;   // place of the next coin in its row
  std::int32_t _length = 0;  // row of the next coin in its layer
  std::int32_t _height = 0;  // layer of the next coin
};

}  // namespace GAME::Reward
