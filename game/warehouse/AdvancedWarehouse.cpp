/*
 * Keeps items of several kinds in shared stacks and stores the amount of each kind in the
 * preferences. Each item is recorded three times: in its kind's list, oldest first, in one stack,
 * bottom first, and in _stackItemIndex, which maps the item to its stack. AddItem and RemoveNewest
 * change all three together, and they must stay in step. Setup rebuilds everything from the stored
 * amounts, and TryGetResource hands out the newest item of a kind.
 */
#include "game/warehouse/AdvancedWarehouse.h"

#include <algorithm>

#include "game/basic/ResourceDatabase.h"
#include "game/resources/ResourceItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/Template.h"

namespace GAME::Warehouse {

namespace {
const Platform::ComponentRegistration<AdvancedWarehouse> registration("AdvancedWarehouse");

const Platform::StateReportRegistration report("advancedWarehouses", [](const Platform::World& world,
                                                                        nlohmann::json& state) {
  nlohmann::json stores = nlohmann::json::array();
  for (const AdvancedWarehouse* store : world.FindObjectsOfType<AdvancedWarehouse>()) {
    nlohmann::json kinds = nlohmann::json::object();
    for (const Basic::ResourceList kind : store->resourceTypes) kinds[Basic::NameOf(kind)] = store->GetResourceCount(kind);
    nlohmann::json stacks = nlohmann::json::array();
    for (int s = 0; s < AdvancedWarehouse::STACK_COUNT; ++s) stacks.push_back(store->Stack(s).size());
    stores.push_back({{"name", store->gameObject().name()}, {"items", std::move(kinds)}, {"stacks", std::move(stacks)}});
  }
  if (!stores.empty()) state["advancedWarehouses"] = std::move(stores);
});

constexpr float STACK_PITCH_X = 0.5f;   // [units] between stacks along x
constexpr float STACK_PITCH_Z = 0.7f;   // [units] between stacks along z
constexpr float ITEM_HEIGHT = 0.36f;    // [units] between items of a stack
}  // namespace

void AdvancedWarehouse::Describe(Platform::ComponentFields<AdvancedWarehouse>& fields) {
  fields.Inject("_resourceDatabase", &AdvancedWarehouse::_resourceDatabase)
      .Field("resourceTypes", &AdvancedWarehouse::resourceTypes)
      .Field("positionPlace", &AdvancedWarehouse::positionPlace);
}

// Place j counts from 0 at the bottom, so the third item of a stack (j = 2) lies at a height of
// 0.72.
Platform::Vector3 AdvancedWarehouse::StackPosition(int s, int j) {
  return {static_cast<float>(s % 4) * STACK_PITCH_X, static_cast<float>(j) * ITEM_HEIGHT,
          static_cast<float>(s) * STACK_PITCH_Z};
}

// The underscore keeps the numbers apart: save id 1 with code 12 ends in "1_12", and save id 11
// with code 2 in "11_2".
std::string AdvancedWarehouse::SaveKey(Basic::ResourceList kind) const {
  return AMOUNT_KEY + std::to_string(_warehouseSaveId) + "_" + std::to_string(Basic::Code(kind));
}

// Without a positionPlace the items are parented to the warehouse's own transform.
Platform::Transform& AdvancedWarehouse::PositionPlace() const { return positionPlace ? *positionPlace : transform(); }

// at() throws std::out_of_range for an index outside the stacks, including a negative one, which
// the cast turns into a huge value.
const std::vector<Platform::Ref<Platform::Transform>>& AdvancedWarehouse::Stack(int s) const {
  return _warehouseStacks.at(static_cast<std::size_t>(s));
}

// Counts list entries, so an item destroyed elsewhere is included until TryGetResource drops it.
// An unknown kind gives 0.
std::int32_t AdvancedWarehouse::GetResourceCount(Basic::ResourceList type) const {
  const auto found = _warehouseItems.find(type);
  return found == _warehouseItems.end() ? 0 : static_cast<std::int32_t>(found->second.Items.size());
}

std::int32_t AdvancedWarehouse::GetResourceCount() const {
  std::int32_t count = 0;
  for (const auto& [kind, items] : _warehouseItems) count += static_cast<std::int32_t>(items.Items.size());
  return count;
}

void AdvancedWarehouse::SaveAmount(Basic::ResourceList kind) const {
  GetWorld().GetPrefs().SetInt(SaveKey(kind), GetResourceCount(kind));
}

// ---- Start-up ----------------------------------------------------------------

void AdvancedWarehouse::Start() { Setup(); }

void AdvancedWarehouse::Setup() {
  for (int s = 0; s < STACK_COUNT; ++s) _warehouseStacks[static_cast<std::size_t>(s)].clear();
  _warehouseItems.clear();
  _stackItemIndex.clear();
  // The kinds must be entered before any item is loaded, because AddItem ignores a kind without an
  // entry.
  for (const Basic::ResourceList kind : resourceTypes) _warehouseItems.try_emplace(kind);
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  // Kind by kind in the scene's order, so a restart stacks them the same way.
  for (const Basic::ResourceList kind : resourceTypes) {
    const std::int32_t amount = prefs.GetInt(SaveKey(kind));
    for (std::int32_t i = 0; i < amount; ++i) {
      Platform::Transform* clone = CreateNewResourceObject(kind);
      // A failure ends this kind only; the next one is still tried. The stored amount stays as it
      // is until this kind is saved again.
      if (!clone) break;
      // Not saved during loading: the store already holds the full amount, and saving here would
      // overwrite it with 1, 2, 3 and so on.
      AddItem(kind, *clone, false);
    }
  }
}

Platform::Transform* AdvancedWarehouse::CreateNewResourceObject(Basic::ResourceList kind) {
  if (!_resourceDatabase) {
    Platform::Log::Error("AdvancedWarehouse \"" + gameObject().name() + "\" has no ResourceDatabase; no item created");
    return nullptr;
  }
  const Platform::TemplatePtr prefab = _resourceDatabase->GetProductPrefabObject(kind);
  if (!prefab) return nullptr;
  return &GetWorld().Instantiate(*prefab, Platform::Vector3{0.0f}, Platform::Math::Identity).transform();
}

// ---- Items in and out ------------------------------------------------------------

void AdvancedWarehouse::AddItem(Basic::ResourceList resourceType, Platform::Transform& item, bool instantSave) {
  const auto entry = _warehouseItems.find(resourceType);
  // For a kind this warehouse does not hold, nothing changes: the item keeps its parent and
  // position.
  if (entry == _warehouseItems.end()) return;
  entry->second.Items.emplace_back(item);
  item.SetParent(&PositionPlace());

  // The lowest stack; the first of equals.
  int chosen = 0;
  for (int s = 1; s < STACK_COUNT; ++s) {
    // The strict comparison keeps the earlier stack on a tie: sizes 2, 1, 1 choose stack 1.
    if (_warehouseStacks[static_cast<std::size_t>(s)].size() < _warehouseStacks[static_cast<std::size_t>(chosen)].size()) {
      chosen = s;
    }
  }
  auto& stack = _warehouseStacks[static_cast<std::size_t>(chosen)];
  stack.emplace_back(item);
  _stackItemIndex[&item] = chosen;
  // The item is already in the stack, so its place is the size minus one.
  item.SetLocalPosition(StackPosition(chosen, static_cast<int>(stack.size()) - 1));
  item.SetLocalRotation(Platform::Math::Identity);
  if (instantSave) SaveAmount(resourceType);
}

// On success the item has left the warehouse's records and the lower amount is stored. On failure
// resourceTransform is null.
bool AdvancedWarehouse::TryGetResource(Basic::ResourceList type, Platform::Transform& other,
                                       Platform::Transform*& resourceTransform) {
  resourceTransform = nullptr;
  const auto entry = _warehouseItems.find(type);
  if (entry == _warehouseItems.end()) return false;
  WarehouseItems& items = entry->second;
  // An item destroyed by someone else is forgotten, and the next newest taken.
  while (!items.Items.empty() && !items.Items.back()) RemoveNewest(items);
  if (items.Items.empty()) {
    // The loop above may have dropped destroyed items, so the stored amount is brought down to 0.
    SaveAmount(type);
    return false;
  }

  Platform::Transform& item = *items.Items.back();
  // The pose is read before the new parent and the zero offset change it, because ThrowToVehicle
  // is given the old one. An item without a ResourceItem is still handed out, but keeps its
  // present parent.
  if (auto* resource = item.gameObject().GetComponent<Resources::ResourceItem>()) {
    const Platform::Vector3 position = item.position();
    const Platform::Quaternion rotation = item.rotation();
    item.SetParent(&other);
    item.SetLocalPosition(Platform::Vector3{0.0f});
    resource->ThrowToVehicle(position, rotation, false);
  }
  RemoveNewest(items);
  SaveAmount(type);
  resourceTransform = &item;
  return true;
}

// The list must not be empty. The newest item of a kind can lie in the middle of a stack, since
// kinds share stacks. Raw() is used because the item may already be destroyed, and its pointer is
// still the key for finding the records.
void AdvancedWarehouse::RemoveNewest(WarehouseItems& items) {
  const Platform::Transform* item = items.Items.back().Raw();
  items.Items.pop_back();
  const auto stackEntry = _stackItemIndex.find(item);
  if (stackEntry == _stackItemIndex.end()) return;
  auto& stack = _warehouseStacks[static_cast<std::size_t>(stackEntry->second)];
  _stackItemIndex.erase(stackEntry);
  const auto at = std::find_if(stack.begin(), stack.end(), [item](const auto& entry) { return entry.Raw() == item; });
  if (at == stack.end()) return;
  // Every item above slides one place down, lowest first.
  const int stackIndex = static_cast<int>(&stack - _warehouseStacks.data());
  for (auto above = at + 1; above != stack.end(); ++above) {
    Platform::Transform* moving = above->Get();
    if (!moving) continue;
    const Platform::Vector3 position = moving->position();
    // The removed entry is still in the vector, hence the minus one: with the item at place 1
    // removed, the one at place 2 moves from height 0.72 to 0.36.
    moving->SetLocalPosition(StackPosition(stackIndex, static_cast<int>(above - stack.begin()) - 1));
    if (auto* resource = moving->gameObject().GetComponent<Resources::ResourceItem>()) resource->ShiftDown(position, false);
  }
  // Erased last, since erasing earlier would invalidate the iterators and shift the places used in
  // the loop.
  stack.erase(at);
}

}  // namespace GAME::Warehouse
