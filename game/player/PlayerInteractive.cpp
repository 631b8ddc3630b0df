/*
 * Turns the player's trigger contacts into money, purchases and floor changes. Entering a volume
 * credits coins to the wallet and plays their effects, or tells a purchase zone's chain to start
 * paying; leaving stops the paying or switches floors. Between the two, _zone remembers the
 * purchase zone, and UpdateNoMoney compares its price with the wallet every frame to drive the
 * label. The injected managers and scene references are optional: without one, its part is skipped
 * and the rest still runs.
 */
#include "game/player/PlayerInteractive.h"

#include <algorithm>

#include "game/basic/Wallet.h"
#include "game/buyable/BuyPlace.h"
#include "game/floors/FloorSwitcherManager.h"
#include "game/floors/FloorTrigger.h"
#include "game/reward/CoinReward.h"
#include "game/reward/PickCoinCornerScriptedAnimation.h"
#include "game/tutorial/TutorialMoney.h"
#include "game/ui/FXManager.h"
#include "game/ui/MoneyViewManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/Haptics.h"

namespace GAME::Player {

namespace {
const Platform::ComponentRegistration<PlayerInteractive> registration("PlayerInteractive");

const int In = Platform::Animator::StringToHash("in");
const int Out = Platform::Animator::StringToHash("out");
}  // namespace

void PlayerInteractive::Describe(Platform::ComponentFields<PlayerInteractive>& fields) {
  fields.Inject("_moneyViewManager", &PlayerInteractive::_moneyViewManager)
      .Inject("_wallet", &PlayerInteractive::_wallet)
      .Inject("_floorSwitcherManager", &PlayerInteractive::_floorSwitcherManager)
      .Inject("_fxManager", &PlayerInteractive::_fxManager)
      .Field("noMoneyLabel", &PlayerInteractive::noMoneyLabel)
      .Field("mainCamera", &PlayerInteractive::mainCamera)
      .Field("moneyParticle", &PlayerInteractive::moneyParticle);
}

void PlayerInteractive::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& object = other.gameObject();
  // Only an empty pile stops here. A tagged object without a pile, or with one already picked,
  // still goes through the two tests below.
  if (object.CompareTag(Reward::CoinReward::TAG) && !CollectCoinPile(object)) return;
  PickUpTutorialCoin(object);
  EnterPurchaseZone(object);
}

bool PlayerInteractive::CollectCoinPile(Platform::GameObject& object) {
  auto* pile = object.GetComponent<Reward::CoinReward>();
  if (!pile) return true;
  const std::int32_t value = pile->RewardValue();
  if (value <= 0) return false;  // an empty pile ends the contact without effects
  if (pile->picked) return true;
  if (_wallet) _wallet->AddMoney(value);
  // PickAll gets a copy of its own, so the flight and the icons below use exactly the amount
  // credited to the wallet.
  std::int32_t pickedValue = value;
  pile->PickAll(pickedValue);
  if (auto* flight = object.GetComponent<Reward::PickCoinCornerScriptedAnimation>(); flight && mainCamera) {
    flight->Setup(*mainCamera, value);
    flight->Play();
  }
  FlyCoinIcons(value);
  GetWorld().GetHaptics().LightImpact();
  if (_fxManager) _fxManager->MoneyParticlePlay(transform().position());
  return true;
}

void PlayerInteractive::PickUpTutorialCoin(Platform::GameObject& object) {
  auto* coin = object.GetComponent<Tutorial::TutorialMoney>();
  // A coin already picked up (it vanishes at the end of the frame) gives nothing.
  if (!coin || !coin->PickUp()) return;
  if (_fxManager) _fxManager->MoneyParticlePlay(transform().position());
  if (_wallet) _wallet->AddMoney(coin->rewardValue);
  FlyCoinIcons(coin->rewardValue);
}

void PlayerInteractive::EnterPurchaseZone(Platform::GameObject& object) {
  auto* zone = object.GetComponent<BuyableObject::BuyPlace>();
  if (!zone || !zone->BuyableObject()) return;
  zone->BuyableObject()->SetBuyingProcessStatus(true);
  if (moneyParticle) moneyParticle->Play();
  // Set before UpdateNoMoney, so the label can react within this contact instead of a frame later.
  _zone = zone;
  UpdateNoMoney();
}

// Polled, because neither the wallet nor the zone reports a change of coins or price to this
// component.
void PlayerInteractive::Update() { UpdateNoMoney(); }

void PlayerInteractive::UpdateNoMoney() {
  // The remaining price, as the label shows it: after a partial payment it is
  // below the price the zone started with. Coins that are exactly enough, and
  // a zone just paid off (its price 0), are no shortage.
  const BuyableObject::BuyPlace* zone = _zone.Get();
  // A zone that has been switched off counts as left, even if no exit contact arrives for it.
  const bool inside = zone && zone->gameObject().activeInHierarchy();
  const bool shortOfCoins = inside && _wallet && zone->ShownPrice() > 0 && _wallet->getMoney() < zone->ShownPrice();
  // A trigger is sent only when the answer changes. With 40 coins against a price of 100 "in" is
  // sent once; after those 40 are paid, 0 against 60 is still short and sends nothing; reaching 60
  // coins sends "out".
  if (shortOfCoins == _shortOfCoins) return;
  _shortOfCoins = shortOfCoins;
  if (noMoneyLabel) noMoneyLabel->SetTrigger(shortOfCoins ? In : Out);
}

void PlayerInteractive::FlyCoinIcons(int coins) {
  // Limits the icons only: 200 coins show 15 icons and 8 coins show 8, while the wallet is
  // credited in full by the callers.
  if (_moneyViewManager) _moneyViewManager->Spawn(std::min(coins, MAX_COIN_ICONS));
}

void PlayerInteractive::OnTriggerExit(Platform::Collider& other) {
  Platform::GameObject& object = other.gameObject();
  if (auto* trigger = object.GetComponent<Floors::FloorTrigger>(); trigger && _floorSwitcherManager) {
    // Floors change on leaving the trigger, not on entering it.
    if (trigger->isFirstFloor) {
      _floorSwitcherManager->SwitchFirstFloor();
    } else {
      _floorSwitcherManager->SwitcherLoader(trigger->floorID);
    }
  }
  if (auto* zone = object.GetComponent<BuyableObject::BuyPlace>(); zone && zone->BuyableObject()) {
    zone->BuyableObject()->SetBuyingProcessStatus(false);
    if (moneyParticle) moneyParticle->Stop();
    // If the player entered a second zone before leaving the first, _zone already points to the
    // second and must survive this exit.
    if (_zone.Get() == zone) _zone = nullptr;
    UpdateNoMoney();
  }
}

}  // namespace GAME::Player
