#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/buyable/BuyableObjectDefinition.h"
#include "game/buyable/IBuyable.h"
#include "game/tutorial/TutorialStepName.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Player::Wallet {
class Wallet;
}
namespace GAME::Audio {
class AudioManager;
}
namespace GAME::Basic {
class PlayerData;
}
namespace GAME::Player {
class PlayerMediator;
}
namespace GAME::Tutorial {
class TutorialManager;
}
namespace GAME::UI {
class FXManager;
}

namespace GAME::BuyableObject {

class BuyableObjectManager;

// Raised after a completed purchase with the chain and its new level.
using BuyObjectEvent = Platform::Event<BuyableObjectManager&, std::int32_t>;

// A chain of purchases bought one after the other: its level counts the
// completed ones and is the index of the one on offer. While the player
// stands in the offered purchase's zone, a payment step every 0.07 s moves
// ⌈remaining price / 25⌉ coins (at most what the wallet holds) from the
// wallet into it, so a purchase entered at its full price takes 25 steps.
// At 0 its objects appear, others disappear, the level and the player's
// level rise and the derived chain reacts (AfterBuy).
//
// The level and every remaining price persist at once: the level under
// GetLevelSaveKey(), the remaining price of purchase i under
// GetPricesSaveKey() followed by i in decimal, so a half-paid purchase
// resumes where it stopped. Loading happens on creation, before any frame.
class BuyableObjectManager : public Platform::Component, public IBuyable {
 public:
  static constexpr float STEP_INTERVAL = 0.07f;  // [s] between two payment steps
  static constexpr float STEPS_PER_PRICE = 25.0f;  // a full payment takes this many steps

  // Raised after every completed purchase of any chain, with its new level.
  static inline BuyObjectEvent OnBuyObject;

  std::vector<BuyableObjectDefinition> stationDefinition;  // the purchases in buying order; set in the scene
  std::vector<Platform::Ref<Platform::Transform>> aiPoint;  // set in the scene; not read by the game

  // ---- IBuyable ------------------------------------------------------------
  // Opens the zone of the purchase on offer, takes its remaining price as the
  // working price, fixes the step (⌈price / 25⌉), stores the level and starts
  // or stops paying. Ignored once the chain is complete.
  void SetBuyingProcessStatus(bool status) final;
  // One payment step when 0.07 s have gathered while paying and the wallet
  // holds coins; with an empty wallet it only stops the player's money effect.
  void BuyingProcess() final;

  // Completed purchases; also the index of the purchase on offer.
  std::int32_t CurrentLevel() const { return _currentLevel; }
  // Makes the level-th purchase (index level − 1) the one on offer and opens its zone.
  void UnlockBuyButton(std::int32_t level);
  // World position of the zone of purchase level − 1.
  Platform::Vector3 GetUnlockButtonPosition(std::int32_t level) const;

  virtual std::string GetPricesSaveKey() const = 0;  // prefix of the remaining-price keys
  virtual std::string GetLevelSaveKey() const = 0;

  // ---- State, for tests and the state dump -----------------------------------
  bool IsComplete() const { return _currentLevel >= static_cast<std::int32_t>(stationDefinition.size()); }
  bool IsProcessing() const { return _isProcessing; }
  std::int32_t Price() const { return price; }  // [coins] working copy of the remaining price
  std::int32_t TempUseMoney() const { return _tempUseMoney; }  // [coins] per step

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<BuyableObjectManager>& fields);

 protected:
  virtual void BeforeInit() {}
  virtual void AfterInit() = 0;
  // The chain's reaction to a completed purchase; CurrentLevel() is already the new level.
  virtual void AfterBuy() = 0;
  // Stores the level under GetLevelSaveKey().
  virtual void Save();
  // Stores the working price under GetPricesSaveKey() + level.
  virtual void SaveCurrentPrice();

  // Switches every existing object of the list on or off.
  static void ShowOrHideObjects(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool show);
  // Proposes each step to the tutorial, in order; the one that follows its
  // current step is taken. Nothing without a tutorial.
  static void ProposeSteps(Tutorial::TutorialManager* tutorial, std::initializer_list<Tutorial::TutorialStepName> steps);

  // The purchase on offer, or nullptr once the chain is complete.
  BuyableObjectDefinition* OfferedDefinition();

  Platform::Ref<::Player::Wallet::Wallet> _wallet;  // injected

 private:
  void Init(const std::string& pricesSaveKey, const std::string& levelSaveKey);
  // Reports definitions the chain cannot offer properly, once, at start-up.
  void CheckDefinitions() const;
  void Buy();
  void StopMoneyParticle();

  Platform::Ref<Basic::PlayerData> _playerData;             // injected
  Platform::Ref<Player::PlayerMediator> _playerMediator;  // injected
  Platform::Ref<UI::FXManager> _fxManager;                // injected
  Platform::Ref<Audio::AudioManager> _audioManager;       // injected
  std::int32_t _currentLevel = 0;
  std::int32_t price = 0;
  bool _isProcessing = false;
  std::int32_t _tempUseMoney = 0;
  float _timer = 0.0f;  // [s] gathered towards the next step; kept across a stop
};

}  // namespace GAME::BuyableObject
