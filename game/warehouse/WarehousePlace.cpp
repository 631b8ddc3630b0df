/*
 * Keeps a stack of items of one kind on a grid, saves their count and hands them to a character
 * standing in its volume. An addition appends to the list and advances the grid cursor, and
 * Unstore undoes both for the newest item, so the cursor stays on the first free cell. Awake
 * rebuilds the stack from the saved count. Later OnTriggerEnter notes the bag and sets _isWorking,
 * and Update gives items away at a fixed pace and refills raw goods. Carriers bring items through
 * TakeItem, which ends in the same storing step as PlayerAddItem.
 */
#include "game/warehouse/WarehousePlace.h"

#include "game/audio/AudioManager.h"
#include "game/basic/ResourceDatabase.h"
#include "game/basic/SaveKeyStrings.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/Template.h"

namespace GAME::Warehouse {

namespace {
const Platform::ComponentRegistration<WarehousePlace> registration("WarehousePlace");

const int In = Platform::Animator::StringToHash("in");

// Every storage place with its kind, item count and save id, for --dump-state.
const Platform::StateReportRegistration report("storagePlaces", [](const Platform::World& world, nlohmann::json& state) {
  // Starts as an array so that a world without storage places reports an empty list, not null.
  nlohmann::json places = nlohmann::json::array();
  for (const WarehousePlace* place : world.FindObjectsOfType<WarehousePlace>()) {
    places.push_back({{"name", place->gameObject().name()},
                      {"kind", Basic::NameOf(place->resourceType)},
                      {"items", place->ItemInWarehouse()},
                      {"onlyReceive", place->onlyReceive},
                      {"saveId", place->saveId},
                      {"saveKey", place->SaveKey()}});
  }
  state["storagePlaces"] = std::move(places);
});

// Raw goods refill themselves; dough and everything made from it do not.
bool IsReplenishable(Basic::ResourceList kind) {
  using Basic::ResourceList;
  // A kind not listed here does not refill, so a new raw good needs its own case.
  switch (kind) {
    case ResourceList::FlourSack:
    case ResourceList::CoffeeSack:
    case ResourceList::SugarSack:
    case ResourceList::Eggs:
    case ResourceList::Butter:
    case ResourceList::Milk:
      return true;
    default:
      return false;
  }
}
}  // namespace

void WarehousePlace::Describe(Platform::ComponentFields<WarehousePlace>& fields) {
  fields.Inject("_audioManager", &WarehousePlace::_audioManager)
      .Inject("_resourceDatabase", &WarehousePlace::_resourceDatabase)
      .Inject("_tutorialManager", &WarehousePlace::_tutorialManager)
      .Field("saveId", &WarehousePlace::saveId)
      .Field("resourceWarehousePoints", &WarehousePlace::resourceWarehousePoints)
      .Required("set it to the id of the object whose transform the grid of stored items is laid out from")
      .Field("maxWidth", &WarehousePlace::maxWidth)
      .Field("maxLength", &WarehousePlace::maxLength)
      .Field("warehouseProperties", &WarehousePlace::warehouseProperties)
      .Field("isLock", &WarehousePlace::isLock)
      .Field("minItemCountToReplenish", &WarehousePlace::minItemCountToReplenish)
      .Field("onlyReceive", &WarehousePlace::onlyReceive)
      .Field("resourceType", &WarehousePlace::resourceType);
}

// Kind and id together name the count, so two places of one kind keep separate counts only if
// their ids differ.
std::string WarehousePlace::SaveKey() const {
  return Basic::SaveKeyStrings::WAREHOUSE + Basic::NameOf(resourceType) + "_" + std::to_string(saveId);
}

Platform::Transform& WarehousePlace::GridRoot() const {
  return resourceWarehousePoints ? *resourceWarehousePoints : transform();
}

void WarehousePlace::SaveCount() const { GetWorld().GetPrefs().SetInt(SaveKey(), ItemInWarehouse()); }

// ---- Start-up ----------------------------------------------------------------

void WarehousePlace::Awake() {
  _animator = GetComponent<Platform::Animator>();
  _collider = GetComponent<Platform::SphereCollider>();
  // Cell positions and item scale come from these properties, so the defaults must be in before
  // the first CreateItem.
  warehouseProperties.ApplyDefaults();
  // A negative id is replaced by the kind's code, and this must happen before SaveKey builds the
  // key from it.
  if (saveId < 0) saveId = Basic::Code(resourceType);

  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  const std::string key = SaveKey();
  _savedValue = prefs.HasKey(key) ? prefs.GetInt(key) : 0;
  // Rebuilt from the first cell, flying in from the place's centre. The
  // stored count is left as it is: rewriting the running count would leave
  // a smaller one behind if the game were killed halfway.
  for (std::int32_t i = 0; i < _savedValue; ++i) {
    // A failure comes from the database or the template, which are the same for each item, so the
    // remaining ones would fail too.
    if (!CreateItem(transform().position())) break;
  }

  _isAutoReplenish = !onlyReceive && IsReplenishable(resourceType);
}

// ---- Items in and out ----------------------------------------------------------

Platform::Transform* WarehousePlace::AddItem(Platform::Vector3 instantPos) {
  // Unlike the rebuild in Awake, this addition is saved, and only if an item was really made.
  Platform::Transform* added = CreateItem(instantPos);
  if (added) SaveCount();
  return added;
}

// The failing exits all come before the list and the cursor change, so a null result leaves the
// stack as it was. A clone without a ResourceItem is destroyed again. The count is not saved here;
// that is left to AddItem.
Platform::Transform* WarehousePlace::CreateItem(Platform::Vector3 instantPos) {
  if (!_resourceDatabase) {
    Platform::Log::ComponentError(*this, "No ResourceDatabase, no item created",
                                  "put a ResourceDatabase under the scene's SceneComponentContainer");
    return nullptr;
  }
  const Platform::TemplatePtr prefab = _resourceDatabase->GetProductPrefabObject(resourceType);
  if (!prefab) return nullptr;

  Platform::GameObject& clone = GetWorld().Instantiate(*prefab, instantPos, Platform::Math::Identity);
  auto* item = clone.GetComponent<Resources::ResourceItem>();
  if (!item) {
    Platform::Log::ComponentError(*this, "Template \"" + prefab->file().string() + "\" has no ResourceItem on its root",
                                  "add a ResourceItem to the template's root object");
    GetWorld().Destroy(clone);
    return nullptr;
  }
  _resourceItems.emplace_back(item);
  if (Basic::Code(resourceType) > 98) item->SetInnerObject(Basic::Code(resourceType));

  Platform::Transform& root = clone.transform();
  root.SetParent(&GridRoot());
  root.SetLocalPosition(warehouseContainer.Position(warehouseProperties));
  item->ThrowToPlayer(instantPos, root.rotation());
  root.SetLocalRotation(Platform::Math::Identity);
  root.SetLocalScale(warehouseProperties.scale);

  // Comes after the position was taken, or the item would land one cell too far. With maxWidth 2
  // and maxLength 3 the first three items go to (x, z) = (0, 0), (1, 0) and (0, 1), and the
  // seventh starts layer 1.
  warehouseContainer.Advance(maxWidth, maxLength);

  // A character already standing inside is reported as entering again at the
  // next physics step, so a supply place hands the new item out to it.
  if (_collider && _collider->enabled()) {
    // Only an enabled collider is switched, so one that is off stays off.
    _collider->SetEnabled(false);
    _collider->SetEnabled(true);
  }
  if (_tutorialManager) {
    using Tutorial::TutorialStepName;
    if (resourceType == Basic::ResourceList::TrayBaguette) _tutorialManager->NextStep(TutorialStepName::TakeTray, false);
    if (resourceType == Basic::ResourceList::Coffee) _tutorialManager->NextStep(TutorialStepName::ToCash_1, false);
  }
  return &root;
}

// Takes the newest item, because the grid frees cells only from the top. False means the place was
// empty or the newest entry no longer leads to an item; in the second case its cell is still freed
// and the lower count saved.
bool WarehousePlace::TryGetResource(Platform::Transform& other, Platform::Transform*& resourceTransform) {
  resourceTransform = nullptr;
  if (_resourceItems.empty()) return false;
  Resources::ResourceItem* item = _resourceItems.back().Get();
  Unstore();
  if (!item) return false;

  Platform::Transform& root = item->transform();
  // The pose is read before the item moves under its new parent, since the throw needs the place
  // it came from.
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  root.SetParent(&other);
  root.SetLocalPosition(Platform::Vector3{0.0f});
  item->ThrowToVehicle(position, rotation, false);
  resourceTransform = &root;
  return true;
}

// The kind is checked before anything changes, so a refused item stays with its giver. There is no
// upper limit, as the grid grows in layers. The count is saved whatever instantSave says.
bool WarehousePlace::PlayerAddItem(Basic::ResourceList itemType, Resources::ResourceItem& item, bool /*instantSave*/) {
  if (itemType != resourceType) return false;
  _resourceItems.emplace_back(item);
  Store(item);
  if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::ToCash, false);
  if (_audioManager) _audioManager->PlayQuickSound(Audio::SoundClip::GiveItem);
  SaveCount();
  return true;
}

// Reads the pose first, because PlayerAddItem puts the item straight into its cell. The carrier
// lets go only after the place has accepted, so a refusal leaves the bag unchanged. The throw
// comes last and starts from the old pose.
bool WarehousePlace::ReceiveFrom(IItemCarrier& carrier, Resources::ResourceItem& item) {
  Platform::Transform& root = item.transform();
  const Platform::Vector3 position = root.position();
  const Platform::Quaternion rotation = root.rotation();
  if (!PlayerAddItem(item.resourceType, item, false)) return false;
  carrier.ReleaseItem(item, gameObject());
  item.ThrowToPlatform(position, rotation, false);
  return true;
}

bool WarehousePlace::TakeItem(IItemCarrier& carrier, std::size_t& /*cursor*/) {
  // Null when the bag carries nothing of this kind; the false result then ends the give-away.
  Resources::ResourceItem* item = carrier.GetResourceItem(resourceType);
  return item && ReceiveFrom(carrier, *item);
}

void WarehousePlace::RemoveItem() {
  if (_resourceItems.empty()) return;
  Resources::ResourceItem* item = _resourceItems.back().Get();
  // Frees the cell and saves the count even if the entry no longer leads to an item, so a lost
  // object does not block the top of the stack.
  Unstore();
  if (item) GetWorld().Destroy(item->gameObject());
}

// Puts the item into the free cell at once and moves the cursor on. The caller appends it to the
// list and saves the count.
void WarehousePlace::Store(Resources::ResourceItem& item) {
  Platform::Transform& root = item.transform();
  root.SetParent(&GridRoot());
  root.SetLocalPosition(warehouseContainer.Position(warehouseProperties));
  root.SetLocalRotation(Platform::Math::Identity);
  root.SetLocalScale(warehouseProperties.scale);
  warehouseContainer.Advance(maxWidth, maxLength);
}

// Needs a non-empty list, since pop_back on an empty vector is undefined; the callers test for
// that and fetch the last item beforehand. With 3 items it leaves 2 in the list, makes the third
// cell the next free one and saves 2.
void WarehousePlace::Unstore() {
  _resourceItems.pop_back();
  warehouseContainer.StepBack(maxWidth, maxLength);
  SaveCount();
}

// ---- Every frame -----------------------------------------------------------------

void WarehousePlace::Update() {
  if (_isWorking) {
    // The frame that brings the timer to zero only counts; the next one hands out. The timer runs
    // only while _isWorking is set, so what is left of a pace still has to pass after the next
    // entry.
    if (_tempTimer > 0.0f) {
      _tempTimer -= GetWorld().GetTime().deltaTime();
    } else if (!_playerBag || _resourceItems.empty() || _playerBag->ItemCounter() > _playerBag->Capacity()) {
      // The bag is full (or gone, or a machine emptied the place): stop until
      // the next entry, and skip this frame's refill.
      _isWorking = false;
      return;
    } else {
      HandOut();
    }
  }
  if (_isAutoReplenish) Replenish();
}

// Relies on Update having checked that there is a bag and an item. The item leaves the list and
// the saved count before the bag gets it, so it is never counted in both.
void WarehousePlace::HandOut() {
  _tempTimer = GIVE_AWAY_PACE;
  Resources::ResourceItem* item = _resourceItems.back().Get();
  Unstore();
  if (item) {
    item->RecordHandOver(gameObject(), _playerBag->CarrierObject());
    _playerBag->AddResourceItem(*item);
  }
  // The last item ends the giving; a newly created one can start it again through the collider
  // switch in CreateItem.
  _isWorking = !_resourceItems.empty();
}

void WarehousePlace::Replenish() {
  // With enough stock the timer pauses and keeps its value. With a minimum of 3 and 2 items it
  // runs until the refill makes 3, then rests at 0 until an item is taken.
  if (ItemInWarehouse() >= minItemCountToReplenish) return;
  if (_autoReplenishTimer >= REPLENISH_INTERVAL) {
    _autoReplenishTimer = 0.0f;
    AddItem(transform().position());
  } else {
    _autoReplenishTimer += GetWorld().GetTime().deltaTime();
  }
}

// ---- Characters ------------------------------------------------------------------

void WarehousePlace::OnDisable() {
  // Switched off, the place hears no leave: the character may be far away
  // when it is back, and one still inside enters afresh.
  _isWorking = false;
  if (_animator) _animator->SetBool(In, false);
}

void WarehousePlace::OnTriggerEnter(Platform::Collider& other) {
  // A receive-only place hands nothing out, so it ignores the entry here.
  if (isLock || onlyReceive) return;
  auto* bag = other.gameObject().GetComponent<IItemCarrier>();
  if (!bag) return;
  _playerBag = bag;
  // An empty place still notes the bag and sets the animator flag, but the giving waits for an
  // entry that finds stock.
  _isWorking = !_resourceItems.empty();
  if (_animator) _animator->SetBool(In, true);
}

void WarehousePlace::OnTriggerExit(Platform::Collider& other) {
  if (isLock) return;
  auto* bag = other.gameObject().GetComponent<IItemCarrier>();
  if (!bag) return;
  _playerBag = bag;
  // Update tests this flag first, so no further item goes out after the leave.
  _isWorking = false;
  if (_animator) _animator->SetBool(In, false);
}

}  // namespace GAME::Warehouse
