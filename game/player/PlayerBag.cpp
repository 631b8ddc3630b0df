/*
 * Keeps the stack a character carries and hands it out again. Items come in through AddItemInBag,
 * which puts each on top of _resourceItems; trigger contacts put receivers into _giveAways, and
 * Update offers them the bag one step at a time. A receiver's TakeItem calls back into ReleaseItem
 * to take an item off, so the bag's lists can change while a step runs. An item's index in the
 * vector decides its height on the back, so removals are followed by RepositionItem.
 */
#include "game/player/PlayerBag.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "game/ai/AIHelper.h"
#include "game/audio/AudioManager.h"
#include "game/player/CharacterAnimator.h"
#include "game/player/CharacterMechanics.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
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
      // An item destroyed by others keeps its empty entry until the next Update, so such entries
      // are skipped here.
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
  // The capacity is 0 until this runs, and a value set earlier is overwritten here.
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
  // The world pose is read before re-parenting, because the local values set below replace it and
  // ThrowToPlayer needs the place the flight starts from.
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  root.SetParent(playerBagTransformPoint ? playerBagTransformPoint.Get() : &transform());
  // The new item is not yet in _resourceItems, so ItemCounter() is its own index: with 3 items
  // carried it goes to y = 0.2 * 3 = 0.6. Adding it to the vector first would leave one place
  // empty.
  root.SetLocalPosition({0.0f, ITEM_SPACING * static_cast<float>(ItemCounter()), 0.0f});
  root.SetLocalEulerAngles(item.customRotation);
  root.SetLocalScale(item.CarriedScale());
  item.ThrowToPlayer(position, rotation);

  SetCarrying(true);
  _resourceItems.emplace_back(item);
  if (_audioManager) _audioManager->PlayQuickSound(Audio::SoundClip::AddItem);
  // Counts the new item too: with a capacity of 4 the marker appears with the fourth item.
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
  // Has to come first, because AnimateItemsStack dereferences the entries without testing them.
  DropDestroyedItems();
  if (animateStack) AnimateItemsStack();

  GiveAwayItems(GetWorld().GetTime().deltaTime());
}

// One countdown serves every give-away, in turn order; two running at once
// count it down twice a frame.
void PlayerBag::GiveAwayItems(float dt) {
  for (std::size_t i = 0; i < _giveAways.size();) {
    GiveAway& giveAway = _giveAways[i];
    if (!GiveAwayDue(giveAway.pace, dt)) {
      ++i;
      continue;
    }
    Warehouse::IItemReceiver* receiver = giveAway.receiver.Get();
    if (!receiver) {
      // Destroyed while the character stood in it, so no leave ends it.
      _giveAways.erase(_giveAways.begin() + static_cast<std::ptrdiff_t>(i));
      throw std::runtime_error("Warehouse not found");
    }
    // Turn and cursor are copied out because TakeItem can lead to a change of _giveAways, after
    // which the giveAway reference may dangle. The cursor is written back only if the entry is
    // still in its place.
    const int turn = giveAway.turn;
    std::size_t cursor = giveAway.cursor;
    bool goesOn = false;
    if (_resourceItems.empty()) {
      // The carrying status ends at the first due step that finds the bag empty, not at the moment
      // the last item leaves; the give-away ends with it.
      SetCarrying(false);
    } else {
      goesOn = receiver->TakeItem(*this, cursor);
    }
    // What a step sets off (a tutorial step hiding the character) may have
    // switched the bag off, which ends every give-away.
    if (i >= _giveAways.size() || _giveAways[i].turn != turn) continue;
    if (goesOn) {
      _giveAways[i].cursor = cursor;
      ++i;
    } else {
      _giveAways.erase(_giveAways.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

bool PlayerBag::GiveAwayDue(float pace, float dt) {
  if (_tempTimerGetItem <= 0.0f) {
    _tempTimerGetItem = pace;
    return true;
  }
  _tempTimerGetItem -= dt;
  return false;
}

// Searches from the bottom, so of several items of one kind the lowest is returned; null when none
// is carried.
Resources::ResourceItem* PlayerBag::GetResourceItem(Basic::ResourceList resourceType) const {
  for (const auto& entry : _resourceItems) {
    if (entry && entry->resourceType == resourceType) return entry.Get();
  }
  return nullptr;
}

Resources::ResourceItem* PlayerBag::TopItem() const {
  return _resourceItems.empty() ? nullptr : _resourceItems.back().Get();
}

// Called by a receiver that has accepted the item. The item's transform is not touched here:
// OvenMachine::TakeItem, for one, has re-parented it by then.
void PlayerBag::ReleaseItem(Resources::ResourceItem& item, const Platform::GameObject& receiver) {
  item.RecordHandOver(gameObject(), receiver);
  RemoveFromStack(item);
}

// Matches by address, so other items of the same kind stay. The items above the gap move down one
// place each.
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
  // Each degree turned adds 0.0011 and each second takes off 0.2, so the sway builds up only above
  // about 182 deg/s (0.0011 * 182 = 0.2). At 360 deg/s and dt 0.02 a frame adds 0.0079 and loses
  // 0.004.
  _animAmp = std::min(_animAmp + turned * SWAY_GAIN, SWAY_MAX);
  _phase += dt * SWAY_SPEED;
  // One subtraction is enough as long as a frame stays below about 0.78 s (6.28318 / 8).
  if (_phase > TWO_PI) _phase -= TWO_PI;
  for (std::size_t i = 0; i < _resourceItems.size(); ++i) {
    const float index = static_cast<float>(i);
    // The square root keeps the bottom item still and lets higher ones swing wider, though ever
    // less so: at full amplitude index 1 moves up to 0.2 sideways and index 4 up to 0.4.
    const float s = std::sqrt(index) * _animAmp * std::sin(SWAY_LAG * index + _phase);
    _resourceItems[i]->transform().SetLocalPosition({-s, ITEM_SPACING * index, 0.0f});
  }
  _animAmp = std::max(_animAmp - SWAY_DECAY * dt, 0.0f);
}

// ---- Trigger volumes ---------------------------------------------------------------

void PlayerBag::OnDisable() {
  // Switched off, the bag hears no leave from the volumes it stood in: every
  // give-away stops, and starts again only with a fresh entry.
  _giveAways.clear();
}

void PlayerBag::OnTriggerEnter(Platform::Collider& other) {
  for (Warehouse::IItemReceiver* receiver : other.gameObject().GetComponents<Warehouse::IItemReceiver>()) {
    StartGiveAway(*receiver);
  }
}

void PlayerBag::OnTriggerExit(Platform::Collider& other) {
  for (Warehouse::IItemReceiver* receiver : other.gameObject().GetComponents<Warehouse::IItemReceiver>()) {
    // A receiver that does not end when left is served on after the character walks away, until
    // its TakeItem returns false, the bag is found empty or the bag is disabled.
    if (receiver->EndsWhenLeft()) EndGiveAway(receiver->HandOverTurn());
  }
}

void PlayerBag::StartGiveAway(Warehouse::IItemReceiver& receiver) {
  if (!receiver.CarrierEntered(*this)) return;
  GiveAway giveAway{receiver.HandOverTurn(), receiver.HandOverPace(), receiver};
  // Finds the first entry whose turn is not lower, which keeps the list ascending with each turn
  // in it once. With turns 1 and 3 running, a new 2 goes between them, while a new 3 replaces the
  // old one and starts with cursor 0.
  const auto at = std::find_if(_giveAways.begin(), _giveAways.end(),
                               [&](const GiveAway& running) { return running.turn >= giveAway.turn; });
  if (at != _giveAways.end() && at->turn == giveAway.turn) {
    *at = std::move(giveAway);
  } else {
    _giveAways.insert(at, std::move(giveAway));
  }
}

void PlayerBag::EndGiveAway(int turn) {
  std::erase_if(_giveAways, [turn](const GiveAway& running) { return running.turn == turn; });
}

}  // namespace GAME::Player
