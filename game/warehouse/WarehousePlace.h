#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/warehouse/ItemHandOver.h"
#include "game/warehouse/WarehouseContainer.h"
#include "game/warehouse/WarehouseProperties.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Platform {
class Animator;
class SphereCollider;
}  // namespace Platform

namespace GAME::Audio {
class AudioManager;
}
namespace GAME::Basic {
class ResourceDatabase;
}
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Warehouse {

// A storage place of one item kind: items stacked in a small grid on the
// floor. A supply place hands its top item to the bag of a character standing
// in it, one every 0.15 s; a receive-only place only takes items from bags
// (bottom-most first, one every 0.2 s).
// Machines, ovens and counters add and take items through AddItem,
// TryGetResource and RemoveItem. The item count persists under
// "WarehousePlaceValue_" + kind name + "_" + saveId, written after every
// change; at start-up that many items are re-created from the first cell.
// A supply place of raw goods refills itself up to minItemCountToReplenish,
// one item every 4 s.
class WarehousePlace : public Platform::Component, public IItemReceiver {
 public:
  static constexpr int HAND_OVER_TURN = 10;
  static constexpr float HAND_OVER_PACE = 0.2f;  // [s] between two items a bag gives
  std::int32_t saveId = -1;  // persistence id; a negative value becomes the kind's code at start-up
  Platform::Ref<Platform::Transform> resourceWarehousePoints;  // parent and origin of the grid; the own transform when unset
  std::int32_t maxWidth = 1;   // cells along local x per row [>= 1]
  std::int32_t maxLength = 1;  // rows along local z per layer [>= 1]
  WarehouseProperties warehouseProperties;
  bool isLock = false;  // ignores characters entering and leaving
  std::int32_t minItemCountToReplenish = 5;  // refilling keeps the place at this many items
  bool onlyReceive = false;                  // only takes items from bags
  Basic::ResourceList resourceType = Basic::ResourceList::FlourSack;
  WarehouseContainer warehouseContainer;  // the next free cell

  // Number of stored items.
  int ItemInWarehouse() const { return static_cast<int>(_resourceItems.size()); }
  // Stored items in insertion order; the last is the top.
  const std::vector<Platform::Ref<Resources::ResourceItem>>& ResourceItems() const { return _resourceItems; }
  // The preference key holding the count, from the current kind and saveId.
  std::string SaveKey() const;

  void SetResourceType(Basic::ResourceList initResourceType) { resourceType = initResourceType; }
  // Creates an item of the place's kind at world position instantPos and lets
  // it fly into the next free cell. Returns its transform, or nullptr when the
  // catalogue has no template for the kind (nothing changes then).
  Platform::Transform* AddItem(Platform::Vector3 instantPos);
  // Hands the top item to a new parent other (local position 0) with the
  // take-out flight. False, and resourceTransform nullptr, when empty.
  bool TryGetResource(Platform::Transform& other, Platform::Transform*& resourceTransform);
  // Takes an item from a bag into the next free cell; the bag starts the
  // flight. An item of another kind is refused (false) and stays with the bag.
  // instantSave has no effect: the count is always saved.
  bool PlayerAddItem(Basic::ResourceList itemType, Resources::ResourceItem& item, bool instantSave);
  // Takes a carried item with PlayerAddItem, and lets it fly from where it was
  // carried into its cell. False, with nothing changed, for another kind.
  bool ReceiveFrom(IItemCarrier& carrier, Resources::ResourceItem& item);
  // Destroys the top item; nothing when empty.
  void RemoveItem();

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Platform::Collider& other) override;
  void OnTriggerExit(Platform::Collider& other) override;

  // A bag fills a receive-only place with the items of its kind.
  int HandOverTurn() const override { return HAND_OVER_TURN; }
  float HandOverPace() const override { return HAND_OVER_PACE; }
  bool CarrierEntered(IItemCarrier&) override { return onlyReceive; }
  bool TakeItem(IItemCarrier& carrier, std::size_t& cursor) override;

  static void Describe(Platform::ComponentFields<WarehousePlace>& fields);

 private:
  static constexpr float GIVE_AWAY_PACE = 0.15f;     // [s] between two hand-outs
  static constexpr float REPLENISH_INTERVAL = 4.0f;  // [s] between two refills
  static constexpr float REPLENISH_HEAD_START = 3.0f;  // [s] so the first refill comes 1 s after start-up

  // AddItem without saving the count.
  Platform::Transform* CreateItem(Platform::Vector3 instantPos);
  void HandOut();
  void Replenish();
  // Parents item to the free cell at rest pose and advances the cell.
  void Store(Resources::ResourceItem& item);
  // Forgets the top item, steps the cell back and saves the count.
  void Unstore();
  void SaveCount() const;
  Platform::Transform& GridRoot() const;

  Platform::Ref<Audio::AudioManager> _audioManager;          // injected
  Platform::Ref<Basic::ResourceDatabase> _resourceDatabase;  // injected
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  bool _isWorking = false;  // handing items to _playerBag
  std::vector<Platform::Ref<Resources::ResourceItem>> _resourceItems;
  Platform::Ref<Platform::SphereCollider> _collider;  // the own trigger; may be absent
  Platform::Ref<IItemCarrier> _playerBag;              // the bag that last entered or left
  Platform::Ref<Platform::Animator> _animator;         // may be absent
  float _tempTimer = 0.0f;  // [s] hand-out countdown
  std::int32_t _savedValue = 0;  // the count read at start-up
  bool _isAutoReplenish = false;
  float _autoReplenishTimer = REPLENISH_HEAD_START;  // [s] refill accumulator
};

}  // namespace GAME::Warehouse
