#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/basic/ResourceList.h"
#include "game/warehouse/IWarehouse.h"
#include "game/warehouse/WarehouseItems.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace GAME::Basic {
class ResourceDatabase;
}

namespace GAME::Warehouse {

// A store of items in four free-standing stacks, kept balanced: a new item
// goes onto the lowest stack (the first of equals). The newest item of a
// kind is taken first; items above a taken one slide down into the gap.
// Item j (0 at the bottom) of stack s rests at ((s mod 4) × 0.5, j × 0.36,
// s × 0.7) of positionPlace: the stacks stand in a diagonal row.
//
// It holds the kinds of resourceTypes. The amount of each persists under
// "AdvancedWarehouse_amount_0_" + the kind's code, written at every take and
// at additions that ask for it; at start the stacks are rebuilt from the
// amounts (kind by kind, freshly balanced; where items stood is not kept).
// Every store shares the id 0, so two stores of one kind share their amount.
class AdvancedWarehouse : public Platform::Component, public IWarehouse {
 public:
  static inline const std::string AMOUNT_KEY = "AdvancedWarehouse_amount_";  // + id + "_" + kind code
  static constexpr int STACK_COUNT = 4;  // stacks in use (of the 12 there is room for)

  std::vector<Basic::ResourceList> resourceTypes;  // the kinds held
  Platform::Ref<Platform::Transform> positionPlace;  // parent and origin of the stacks; the own transform when unset

  // Runs once before the first frame: the stacks, rebuilt from the amounts.
  void Setup();
  void AddItem(Basic::ResourceList resourceType, Platform::Transform& item, bool instantSave) override;
  // Hands the newest item of type to the new parent other (at its origin),
  // flying there, and lets the items above it slide down. False, and
  // resourceTransform nullptr, when there is none.
  bool TryGetResource(Basic::ResourceList type, Platform::Transform& other, Platform::Transform*& resourceTransform);
  // Items of every kind held.
  std::int32_t GetResourceCount() const;
  // Items of one kind (0 for a kind not held).
  std::int32_t GetResourceCount(Basic::ResourceList type) const;
  bool Holds(Basic::ResourceList type) const { return _warehouseItems.contains(type); }
  // A new item of kind at the world origin, from the catalogue; nullptr (and
  // a log line) without a catalogue or a template for the kind.
  Platform::Transform* CreateNewResourceObject(Basic::ResourceList kind);

  // The items of stack s [0 … STACK_COUNT − 1], bottom first.
  const std::vector<Platform::Ref<Platform::Transform>>& Stack(int s) const;
  // Where the item at height j of stack s rests, in positionPlace's frame.
  static Platform::Vector3 StackPosition(int s, int j);
  // The preference key of a kind's amount.
  std::string SaveKey(Basic::ResourceList kind) const;

  void Start() override;

  static void Describe(Platform::ComponentFields<AdvancedWarehouse>& fields);

 private:
  Platform::Transform& PositionPlace() const;
  // Forgets the newest item of kind and closes its gap.
  void RemoveNewest(WarehouseItems& items);
  void SaveAmount(Basic::ResourceList kind) const;

  Platform::Ref<Basic::ResourceDatabase> _resourceDatabase;  // injected
  std::int32_t _warehouseSaveId = 0;
  std::map<Basic::ResourceList, WarehouseItems> _warehouseItems;
  std::array<std::vector<Platform::Ref<Platform::Transform>>, 12> _warehouseStacks;
  std::unordered_map<const Platform::Transform*, int> _stackItemIndex;  // stack of each stored item
};

}  // namespace GAME::Warehouse
