/*
 * Runs a purchase chain from stored state to completed purchase. Awake() loads the level and
 * remaining prices and restores the objects of what is already bought. SetBuyingProcessStatus()
 * then copies the offered price into the working price, and Update() drives BuyingProcess(), which
 * moves coins step by step until Buy() completes the purchase and raises the level. The level
 * selects both the definition on offer and the price key, so a price has to be stored before the
 * level moves on.
 */
#include "game/buyable/BuyableObjectManager.h"

#include <algorithm>
#include <cmath>

#include "game/audio/AudioManager.h"
#include "game/basic/PlayerData.h"
#include "game/basic/SceneObjects.h"
#include "game/basic/Wallet.h"
#include "game/player/PlayerInteractive.h"
#include "game/player/PlayerMediator.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/FXManager.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleEffect.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"
#include "platform/services/Haptics.h"
#include "platform/ui/TextLabel.h"

namespace GAME::BuyableObject {

namespace {
const Platform::ComponentRegistration<BuyableObjectManager> registration("BuyableObjectManager");

// Every purchase chain: its level, whether it is being paid, and each
// purchase's remaining price and zone, for --dump-state.
const Platform::StateReportRegistration report("purchases", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json chains = nlohmann::json::array();
  for (const BuyableObjectManager* chain : world.FindObjectsOfType<BuyableObjectManager>()) {
    nlohmann::json purchases = nlohmann::json::array();
    for (const BuyableObjectDefinition& definition : chain->stationDefinition) {
      // A missing zone yields null for its name and label and false for zoneShown; the entry stays
      // in the array, so its position still equals the index used in the price key.
      const BuyPlace* zone = definition.buyPlace.Get();
      purchases.push_back({{"remainingPrice", definition.price},
                           {"zone", zone ? nlohmann::json(zone->gameObject().name()) : nlohmann::json()},
                           {"zoneShown", zone && zone->gameObject().activeInHierarchy()},
                           {"label", zone && zone->priceText ? nlohmann::json(zone->priceText->text) : nlohmann::json()}});
    }
    chains.push_back({{"name", chain->gameObject().name()},
                      {"chain", chain->typeName()},
                      {"level", chain->CurrentLevel()},
                      {"levelKey", chain->GetLevelSaveKey()},
                      {"priceKey", chain->GetPricesSaveKey()},
                      {"paying", chain->IsProcessing()},
                      {"purchases", std::move(purchases)}});
  }
  state["purchases"] = std::move(chains);
});

using Platform::Vector3;
}  // namespace

void BuyableObjectManager::Describe(Platform::ComponentFields<BuyableObjectManager>& fields) {
  fields.Inject("_playerData", &BuyableObjectManager::_playerData)
      .Inject("_playerMediator", &BuyableObjectManager::_playerMediator)
      .Inject("_wallet", &BuyableObjectManager::_wallet)
      .Inject("_fxManager", &BuyableObjectManager::_fxManager)
      .Inject("_audioManager", &BuyableObjectManager::_audioManager)
      .Field("stationDefinition", &BuyableObjectManager::stationDefinition)
      .Field("aiPoint", &BuyableObjectManager::aiPoint);
}

// ---- Start-up --------------------------------------------------------------------

void BuyableObjectManager::Awake() {
  // This hook runs before the key methods are called, so a derived chain can prepare whatever its
  // keys depend on. AfterInit() in turn finds the level, the prices and the bought objects already
  // restored.
  BeforeInit();
  Init(GetPricesSaveKey(), GetLevelSaveKey());
  AfterInit();
}

void BuyableObjectManager::Init(const std::string& pricesSaveKey, const std::string& levelSaveKey) {
  CheckDefinitions();
  Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  _currentLevel = prefs.GetInt(levelSaveKey);
  for (std::size_t i = 0; i < stationDefinition.size(); ++i) {
    BuyableObjectDefinition& definition = stationDefinition[i];
    // The index follows the prefix without a separator: prefix "TablePrice" and i = 2 give
    // "TablePrice2".
    const std::string key = pricesSaveKey + std::to_string(i);
    // The key test separates a purchase never paid into, which keeps the scene's full price, from
    // one stored at 0, which is bought.
    if (prefs.HasKey(key)) definition.price = prefs.GetInt(key);
    // The remaining price decides this, not the level. Because purchases are replayed in buying
    // order, an object shown by purchase 0 and removed by purchase 1 ends up off, as it did during
    // play.
    if (definition.price <= 0) {
      ShowOrHideObjects(definition.showObjects, true);
      ShowOrHideObjects(definition.objectToDestroy, false);
    }
    if (definition.buyPlace) definition.buyPlace->Init(definition.price, *this);
  }
}

// Only reports: the chain keeps running with an incomplete definition, which is why the other
// methods test buyPlace before using it.
void BuyableObjectManager::CheckDefinitions() const {
  for (std::size_t i = 0; i < stationDefinition.size(); ++i) {
    const std::string where = "stationDefinition/" + std::to_string(i);
    if (!stationDefinition[i].buyPlace) {
      Platform::Log::ComponentError(*this, where + " cannot be bought", "set its buyPlace in the scene");
    }
    if (stationDefinition[i].showObjects.empty()) {
      Platform::Log::ComponentError(*this, where + " shows nothing, its purchase effect plays at its zone",
                                    "set its showObjects in the scene");
    }
  }
}

// ---- Paying ----------------------------------------------------------------------

BuyableObjectDefinition* BuyableObjectManager::OfferedDefinition() {
  // The negative test has to come before the cast, since a negative level would turn into a huge
  // index. The returned pointer refers into stationDefinition and holds only while that vector is
  // not resized.
  if (_currentLevel < 0 || IsComplete()) return nullptr;
  return &stationDefinition[static_cast<std::size_t>(_currentLevel)];
}

void BuyableObjectManager::SetBuyingProcessStatus(bool status) {
  BuyableObjectDefinition* offered = OfferedDefinition();
  if (!offered) return;  // a complete chain offers nothing
  if (offered->buyPlace) offered->buyPlace->gameObject().SetActive(true);
  price = offered->price;
  // Rounding up keeps the step at 1 coin or more for any positive price. A price of 100 gives 4
  // coins and 25 steps; 110 gives 5 coins and 22 steps. Coming back with 60 left gives 3 coins and
  // 20 steps, because the step is derived from what remains.
  _tempUseMoney = static_cast<std::int32_t>(std::ceil(static_cast<float>(price) / STEPS_PER_PRICE));
  Save();
  _isProcessing = status;
}

void BuyableObjectManager::BuyingProcess() {
  if (!_isProcessing) return;
  BuyableObjectDefinition* offered = OfferedDefinition();
  if (!offered || !_wallet) return;
  if (_wallet->getMoney() <= 0) {
    // Paying goes on by itself once coins arrive while the player still stands here.
    StopMoneyParticle();
    return;
  }
  _timer += GetWorld().GetTime().deltaTime();
  // Time gathers only while paying with coins in the wallet, as both earlier returns skip the
  // addition.
  if (_timer < STEP_INTERVAL) return;

  const std::int32_t money = _wallet->getMoney();
  // Resetting to zero drops any excess, so a long frame still makes a single step and never a
  // burst of them.
  _timer = 0.0f;
  // Caps the last step at what is left: with 2 coins remaining and a step of 5, 2 are taken.
  const std::int32_t step = std::min(_tempUseMoney, price);
  GetWorld().GetHaptics().LightImpact();
  // A wallet holding less than the step gives all it has: 3 coins against a step of 5 pay 3, and
  // the price falls by 3.
  const std::int32_t paid = money > step ? step : money;
  price -= paid;
  _wallet->UseMoney(paid);
  _isProcessing = _wallet->getMoney() > 0;
  if (!_isProcessing) StopMoneyParticle();

  if (offered->buyPlace) offered->buyPlace->UpdateText(price);
  // The definition has to follow the working price, since SetBuyingProcessStatus() reads the price
  // from it again when the player returns.
  offered->price = price;
  // Must precede Buy(): the key is built from the current level, which Buy() raises, so a later
  // call would write this price under the next purchase.
  SaveCurrentPrice();
  GetWorld().GetEvents().Record("purchaseStep", {{"chain", gameObject().name()}, {"level", _currentLevel},
                                                 {"paid", paid}, {"remaining", price}});

  if (price <= 0) {
    _isProcessing = false;
    price = 0;
    Buy();
  }
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::Buy, Audio::AudioManager::AudioSpace::General);
}

// Reached from BuyingProcess() once the remaining price is down to 0 and stored. The definition is
// picked by the old level; hooks and subscribers further down already see the new one.
void BuyableObjectManager::Buy() {
  const std::int32_t k = _currentLevel;
  BuyableObjectDefinition& bought = stationDefinition[static_cast<std::size_t>(k)];
  ShowOrHideObjects(bought.showObjects, true);
  ShowOrHideObjects(bought.objectToDestroy, false);
  if (bought.buyPlace) bought.buyPlace->gameObject().SetActive(false);
  if (_fxManager) {
    // The first listed object may be gone from the scene even when the list is not empty; the
    // effect then plays at the zone, and without a zone it is left out.
    const Platform::GameObject* first = bought.showObjects.empty() ? nullptr : bought.showObjects.front().Get();
    if (first) {
      _fxManager->PlayBuyFX(first->transform().position());
    } else if (bought.buyPlace) {
      _fxManager->PlayBuyFX(bought.buyPlace->transform().position());
    }
  }
  // Raised and stored before AfterBuy() and the event, so a reaction that opens the next purchase
  // starts from the new level and is not overwritten afterwards.
  _currentLevel = k + 1;
  Save();
  GetWorld().GetEvents().Record("purchase", {{"chain", gameObject().name()}, {"level", _currentLevel}});
  AfterBuy();
  StopMoneyParticle();
  // The event is static and shared by all chains, so a handler tells them apart by the chain
  // passed along.
  if (OnBuyObject.HasSubscribers()) OnBuyObject.Invoke(*this, _currentLevel);
  GetWorld().GetHaptics().MediumImpact();
  if (_playerData) _playerData->AddLevel();
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::Bought, Audio::AudioManager::AudioSpace::General);
}

void BuyableObjectManager::StopMoneyParticle() {
  if (!_playerMediator) return;
  Player::PlayerInteractive* player = _playerMediator->playerInteractive.Get();
  if (player && player->moneyParticle) player->moneyParticle->Stop();
}

// A derived chain that overrides Update() has to call this one, or its payments stand still.
void BuyableObjectManager::Update() { BuyingProcess(); }

// ---- Offering by hand ------------------------------------------------------------

void BuyableObjectManager::UnlockBuyButton(std::int32_t level) {
  // Levels count from 1 here while the definitions count from 0, so level 3 offers index 2. A
  // refused level leaves the chain's state untouched.
  if (level < 1 || level > static_cast<std::int32_t>(stationDefinition.size())) {
    Platform::Log::ComponentError(*this, "No purchase " + std::to_string(level),
                                  "ask for 1 … " + std::to_string(stationDefinition.size()) +
                                      ", one per stationDefinition entry");
    return;
  }
  _currentLevel = level - 1;
  BuyableObjectDefinition& offered = stationDefinition[static_cast<std::size_t>(_currentLevel)];
  if (offered.buyPlace) offered.buyPlace->gameObject().SetActive(true);
  price = offered.price;
  // Prepares price and step but leaves the paying state as it is; SetBuyingProcessStatus(true) is
  // what starts payment.
  _tempUseMoney = static_cast<std::int32_t>(std::ceil(static_cast<float>(price) / STEPS_PER_PRICE));
  Save();
}

Vector3 BuyableObjectManager::GetUnlockButtonPosition(std::int32_t level) const {
  // A level out of range, or a purchase without a zone, falls back to the chain's own position, so
  // callers get a usable point either way.
  if (level < 1 || level > static_cast<std::int32_t>(stationDefinition.size())) return transform().position();
  const BuyPlace* zone = stationDefinition[static_cast<std::size_t>(level - 1)].buyPlace.Get();
  return zone ? zone->transform().position() : transform().position();
}

// ---- Storing ---------------------------------------------------------------------

void BuyableObjectManager::Save() { GetWorld().GetPrefs().SetInt(GetLevelSaveKey(), _currentLevel); }

// Writes the key that Init() reads for the same index, so both have to build it the same way.
void BuyableObjectManager::SaveCurrentPrice() {
  GetWorld().GetPrefs().SetInt(GetPricesSaveKey() + std::to_string(_currentLevel), price);
}

// ---- Helpers for the chains ------------------------------------------------------

void BuyableObjectManager::ShowOrHideObjects(const std::vector<Platform::Ref<Platform::GameObject>>& objects,
                                             bool show) {
  Basic::SetObjectsActive(objects, show);
}

void BuyableObjectManager::ProposeSteps(Tutorial::TutorialManager* tutorial,
                                        std::initializer_list<Tutorial::TutorialStepName> steps) {
  if (!tutorial) return;
  for (const Tutorial::TutorialStepName step : steps) tutorial->NextStep(step, false);
}

}  // namespace GAME::BuyableObject
