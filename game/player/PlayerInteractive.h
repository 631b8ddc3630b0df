#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
class Camera;
class Collider;
class ParticleEffect;
}  // namespace Platform
namespace Player::Wallet {
class Wallet;
}
namespace GAME::BuyableObject {
class BuyPlace;
}
namespace GAME::Floors {
class FloorSwitcherManager;
}
namespace GAME::UI {
class FXManager;
class MoneyViewManager;
}  // namespace GAME::UI

namespace GAME::Player {

// The player's contacts that are not about carried items: collecting coin
// piles and tutorial coins, standing in purchase zones, crossing floor
// triggers. A zone's paying state lives in its purchase chain, a pile's in
// the pile; it keeps only the zone it stands in, for the "not enough coins"
// label (trigger "in" when the coins fall short of the zone's remaining
// price, "out" once they do not, or the zone is left or paid off).
class PlayerInteractive : public Platform::Component {
 public:
  static constexpr int MAX_COIN_ICONS = 15;  // flying money icons per pickup at most

  Platform::Ref<Platform::Animator> noMoneyLabel;        // triggers "in" and "out"; may be absent
  Platform::Ref<Platform::Camera> mainCamera;            // the coin piles' corner flight aims through it
  Platform::Ref<Platform::ParticleEffect> moneyParticle;  // plays while paying; purchase chains stop it too

  // Entering: a coin pile (tag "coins") is collected, a tutorial coin picked
  // up, a purchase zone starts paying. The tests run in that order.
  void OnTriggerEnter(Platform::Collider& other) override;
  // Leaving: a floor trigger switches floors, a purchase zone stops paying.
  void OnTriggerExit(Platform::Collider& other) override;
  void Update() override;

  static void Describe(Platform::ComponentFields<PlayerInteractive>& fields);

 private:
  // False when the contact ends here (an empty pile).
  bool CollectCoinPile(Platform::GameObject& object);
  void PickUpTutorialCoin(Platform::GameObject& object);
  void EnterPurchaseZone(Platform::GameObject& object);
  void FlyCoinIcons(int coins);
  void UpdateNoMoney();

  Platform::Ref<UI::MoneyViewManager> _moneyViewManager;           // injected
  Platform::Ref<::Player::Wallet::Wallet> _wallet;                 // injected
  Platform::Ref<Floors::FloorSwitcherManager> _floorSwitcherManager;  // injected
  Platform::Ref<UI::FXManager> _fxManager;                         // injected
  Platform::Ref<BuyableObject::BuyPlace> _zone;  // the purchase zone stood in, if any
  bool _shortOfCoins = false;                    // the label was last told "in"
};

}  // namespace GAME::Player
