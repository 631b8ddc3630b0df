#include "game/player/PlayerBag.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/ai/AIHelper.h"
#include "game/audio/AudioManager.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/CharacterMechanics.h"
#include "game/production/OvenMachine.h"
#include "game/production/WorkableProduction.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/warehouse/TrashBag.h"
#include "game/warehouse/WarehousePlace.h"
#include "game/warehouse/WarehouseWrapper.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/Haptics.h"

namespace GAME::Player {

namespace {
const Platform::ComponentRegistration<PlayerBag> registration("PlayerBag");

constexpr float TWO_PI = 6.28318f;

// Every bag with its stack (kind names, bottom to top), for --dump-state.
const Platform::StateReportRegistration report("bags", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json bags = nlohmann::json::array();
  for (const PlayerBag* bag : world.FindObjectsOfType<PlayerBag>()) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : bag->ResourceItems()) {
      if (item) items.push_back(Basic::NameOf(item->resourceType));
    }
    bags.push_back({{"name", bag->gameObject().name()},
                    {"items", std::move(items)},
                    {"fullMarkerShown", bag->maxCapacityUI && bag->maxCapacityUI->activeSelf()}});
  }
  state["bags"] = std::move(bags);
});
}  // namespace

void PlayerBag::Describe(Platform::ComponentFields<PlayerBag>& fields) {
  fields.Inject("_audioManager", &PlayerBag::_audioManager)
      .Inject("_tutorialManager", &PlayerBag::_tutorialManager)
      .Field("playerBagTransformPoint", &PlayerBag::playerBagTransformPoint)
      .Field("maxCapacityUI", &PlayerBag::maxCapacityUI)
      .Field("animateStack", &PlayerBag::animateStack)
      .Field("aIHelper", &PlayerBag::aIHelper);
}

void PlayerBag::Start() {
  _characterAnimator = GetComponent<CharacterAnimator>();
  _characterMechanics = GetComponent<CharacterMechanics>();
  UpdateMaxCapacity(PLAYER_CAPACITY);
}

void PlayerBag::UpdateMaxCapacity(std::int32_t value) { _capacity = aIHelper ? 0 : value; }

void PlayerBag::BagStatus(bool status) {
  if (playerBagTransformPoint) playerBagTransformPoint->gameObject().SetActive(status);
}

// ---- Pick-up ---------------------------------------------------------------------

void PlayerBag::AddResourceItem(Resources::ResourceItem& resourceItem) { AddItemInBag(resourceItem, 0); }

void PlayerBag::AddItemInBag(Resources::ResourceItem& item, std::int32_t /*bagId*/) {
  // Restarts the item's components (its animation runner among them).
  Platform::GameObject& object = item.gameObject();
  object.SetActive(false);
  object.SetActive(true);

  Platform::Transform& root = item.transform();
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  root.SetParent(playerBagTransformPoint ? playerBagTransformPoint.Get() : &transform());
  root.SetLocalPosition({0.0f, ITEM_SPACING * static_cast<float>(ItemCounter()), 0.0f});
  root.SetLocalEulerAngles(item.customRotation);
  root.SetLocalScale(item.CarriedScale());
  item.ThrowToPlayer(position, rotation);

  SetCarrying(true);
  _resourceItems.emplace_back(item);
  if (_audioManager) _audioManager->PlayQuickSound(Audio::SoundClip::AddItem);
  CheckMaxCapacity();
  if (_tutorialManager) {
    // Whichever of these follows the tutorial's current step is taken.
    using Tutorial::TutorialStepName;
    for (const TutorialStepName step : {TutorialStepName::BackToMixer, TutorialStepName::GoToOven,
                                        TutorialStepName::GoToStand, TutorialStepName::BackToCoffeeMachine}) {
      _tutorialManager->NextStep(step, false);
    }
  }
  if (!aIHelper) GetWorld().GetHaptics().LightImpact();
}

void PlayerBag::CheckMaxCapacity() {
  if (maxCapacityUI) maxCapacityUI->SetActive(ItemCounter() >= _capacity);
}

void PlayerBag::SetCarrying(bool status) {
  if (_characterAnimator) _characterAnimator->PlayerCarryingStatus(status);
}

// ---- Every frame -------------------------------------------------------------------

void PlayerBag::Update() {
  DropDestroyedItems();
  if (animateStack) AnimateItemsStack();

  const float dt = GetWorld().GetTime().deltaTime();
  // One countdown serves every give-away, in this fixed order; two running at
  // once count it down twice a frame.
  if (_isGiveItemToAdvancedWarehouseActive && GiveAwayDue(GIVE_AWAY_PACE, dt)) GiveAwayItemToWarehouse();
  if (_isGiveItemToWarehouseWrapperActive && GiveAwayDue(GIVE_AWAY_PACE, dt)) GiveAwayItemToWarehouseWrapper();
  if (_isGiveItemToOvenMachine && GiveAwayDue(GIVE_AWAY_PACE, dt)) GiveAwayItemToOvenMachine();
  if (_isGiveItemToTrashBag && GiveAwayDue(TRASH_PACE, dt)) GiveItemToTrashBag();
}

bool PlayerBag::GiveAwayDue(float pace, float dt) {
  if (_tempTimerGetItem <= 0.0f) {
    _tempTimerGetItem = pace;
    return true;
  }
  _tempTimerGetItem -= dt;
  return false;
}

void PlayerBag::GiveAwayItemToWarehouse() {
  Resources::ResourceItem* item = _advancedWarehouse ? GetResourceItem(_acceptableResources) : nullptr;
  if (_resourceItems.empty()) {
    SetCarrying(false);
    _isGiveItemToAdvancedWarehouseActive = false;
    return;
  }
  if (!item) {
    _isGiveItemToAdvancedWarehouseActive = false;
    return;
  }
  Platform::Transform& root = item->transform();
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  if (!_advancedWarehouse->PlayerAddItem(item->resourceType, *item, false)) {
    // The place changed its kind since it was entered.
    _isGiveItemToAdvancedWarehouseActive = false;
    return;
  }
  RemoveFromStack(*item);
  item->ThrowToPlatform(position, rotation, false);
  item->RecordHandOver(gameObject(), _advancedWarehouse->gameObject());
}

// Each input place receives every carried item of its kind, bottom-most
// first, before the hub moves on to the next place; a step that finds none
// only moves on.
void PlayerBag::GiveAwayItemToWarehouseWrapper() {
  if (!_warehouseWrapper) throw std::runtime_error("Warehouse not found");
  const auto& places = _warehouseWrapper->warehousePlaces;
  Warehouse::WarehousePlace* place = _currentItemNumber < places.size() ? places[_currentItemNumber].Get() : nullptr;
  Resources::ResourceItem* item = place ? GetResourceItem(place->resourceType) : nullptr;
  if (_resourceItems.empty()) {
    SetCarrying(false);
    _isGiveItemToWarehouseWrapperActive = false;
    return;
  }
  if (item) {
    Platform::Transform& root = item->transform();
    const Platform::Vector3 position = root.position();
    const Platform::Quaternion rotation = root.rotation();
    if (place->PlayerAddItem(item->resourceType, *item, false)) {
      RemoveFromStack(*item);
      _warehouseWrapper->UpdateValues(true);
      item->ThrowToPlatform(position, rotation, false);
      item->RecordHandOver(gameObject(), place->gameObject());
      if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::StartWorkTable, false);
      return;
    }
  }
  ++_currentItemNumber;
  if (_currentItemNumber >= places.size()) _isGiveItemToWarehouseWrapperActive = false;
}

void PlayerBag::GiveAwayItemToOvenMachine() {
  if (!_ovenMachine) throw std::runtime_error("Warehouse not found");
  Resources::ResourceItem* item = GetResourceItem(_acceptableResources);
  if (_resourceItems.empty()) {
    SetCarrying(false);
    _isGiveItemToOvenMachine = false;
    return;
  }
  // Stops at the first refusal (no free cell) until the oven is entered again.
  if (!item || !_ovenMachine->AddItem(item->transform().position(), *item)) {
    _isGiveItemToOvenMachine = false;
    return;
  }
  RemoveFromStack(*item);
  item->RecordHandOver(gameObject(), _ovenMachine->gameObject());
}

Platform::Sequence PlayerBag::DelayResourceMachineStart(Platform::Ref<Scripts::Warehouse::WarehouseWrapper> warehouseWrapper) {
  co_await Platform::Wait{MACHINE_START_DELAY};
  if (warehouseWrapper) warehouseWrapper->StartResourceMachine();
}

void PlayerBag::GiveItemToTrashBag() {
  if (_resourceItems.empty()) {
    SetCarrying(false);
    _isGiveItemToTrashBag = false;
    return;
  }
  Resources::ResourceItem& item = *_resourceItems.back();
  Platform::Transform& root = item.transform();
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  root.SetParent(_trashTransform.Get());
  root.SetLocalPosition(Platform::Vector3{0.0f});
  item.ThrowToPlatform(position, rotation, false);
  item.RecordHandOver(gameObject(), _trashTransform->gameObject());
  if (_audioManager) _audioManager->PlayLongSound(Audio::SoundClip::Garbage);
  GetWorld().Destroy(item.gameObject(), TRASH_DESTROY_DELAY);
  RemoveFromStack(item);
  if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::BuyTable_1, false);
}

Resources::ResourceItem* PlayerBag::GetResourceItem(Basic::ResourceList resourceType) const {
  for (const auto& entry : _resourceItems) {
    if (entry && entry->resourceType == resourceType) return entry.Get();
  }
  return nullptr;
}

void PlayerBag::RemoveFromStack(Resources::ResourceItem& item) {
  std::erase_if(_resourceItems, [&item](const Platform::Ref<Resources::ResourceItem>& entry) {
    return entry.Get() == &item;
  });
  RepositionItem();
}

void PlayerBag::RepositionItem() {
  for (std::size_t i = 0; i < _resourceItems.size(); ++i) {
    _resourceItems[i]->transform().SetLocalPosition({0.0f, ITEM_SPACING * static_cast<float>(i), 0.0f});
  }
}

void PlayerBag::DropDestroyedItems() {
  const auto removed = std::erase_if(_resourceItems, [](const auto& entry) { return !entry; });
  if (removed > 0) RepositionItem();
}

void PlayerBag::AnimateItemsStack() {
  const float dt = GetWorld().GetTime().deltaTime();
  const float turned = _characterMechanics ? _characterMechanics->RotationDeltaY() * dt : 0.0f;  // [deg]
  _animAmp = std::min(_animAmp + turned * SWAY_GAIN, SWAY_MAX);
  _phase += dt * SWAY_SPEED;
  if (_phase > TWO_PI) _phase -= TWO_PI;
  for (std::size_t i = 0; i < _resourceItems.size(); ++i) {
    const float index = static_cast<float>(i);
    const float s = std::sqrt(index) * _animAmp * std::sin(SWAY_LAG * index + _phase);
    _resourceItems[i]->transform().SetLocalPosition({-s, ITEM_SPACING * index, 0.0f});
  }
  _animAmp = std::max(_animAmp - SWAY_DECAY * dt, 0.0f);
}

// ---- Trigger volumes ---------------------------------------------------------------

void PlayerBag::OnDisable() {
  // Switched off, the bag hears no leave from the volumes it stood in: every
  // give-away stops, and starts again only with a fresh entry.
  _isGiveItemToAdvancedWarehouseActive = false;
  _isGiveItemToWarehouseWrapperActive = false;
  _isGiveItemToOvenMachine = false;
  _isGiveItemToTrashBag = false;
}

void PlayerBag::OnTriggerEnter(Platform::Collider& other) {
  Platform::GameObject& object = other.gameObject();
  if (auto* hub = object.GetComponent<Scripts::Warehouse::WarehouseWrapper>()) {
    _warehouseWrapper = hub;
    _currentItemNumber = 0;
    _isGiveItemToWarehouseWrapperActive = true;
    StartSequence(DelayResourceMachineStart(hub));
  }
  if (auto* place = object.GetComponent<Warehouse::WarehousePlace>()) {
    // Taking items from a supply place is driven by the place itself.
    if (!place->onlyReceive) return;
    _advancedWarehouse = place;
    _acceptableResources = place->resourceType;
    _isGiveItemToAdvancedWarehouseActive = true;
  }
  if (object.GetComponent<Warehouse::TrashBag>()) {
    _trashTransform = object.transform();
    if (!_resourceItems.empty()) _isGiveItemToTrashBag = true;
  }
  if (auto* oven = object.GetComponent<Production::OvenMachine>()) {
    _ovenMachine = oven;
    _acceptableResources = oven->resourceType;
    _isGiveItemToOvenMachine = true;
  }
}

void PlayerBag::OnTriggerExit(Platform::Collider& other) {
  // Leaving the bin does not stop the throwing: the whole stack goes.
  Platform::GameObject& object = other.gameObject();
  if (object.GetComponent<Scripts::Warehouse::WarehouseWrapper>()) _isGiveItemToWarehouseWrapperActive = false;
  if (object.GetComponent<Warehouse::WarehousePlace>()) {
    _advancedWarehouse = nullptr;
    _isGiveItemToAdvancedWarehouseActive = false;
  }
  if (object.GetComponent<Production::OvenMachine>()) {
    _ovenMachine = nullptr;
    _isGiveItemToOvenMachine = false;
  }
  // Walking away from a pile that is not exhausted stops its mining.
  if (auto* pile = object.GetComponent<Production::WorkableProduction>()) pile->Triggered(false, _characterAnimator.Get());
}

}  // namespace GAME::Player
