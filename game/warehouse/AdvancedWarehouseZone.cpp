/*
 * Moves one item per step between a bay and its store. DoAction names the store to work on, and
 * each DoProcess call then adds or takes at most one item there. The result tells the caller
 * whether another step can follow.
 */
#include "game/warehouse/AdvancedWarehouseZone.h"

#include "game/resources/ResourceItem.h"
#include "platform/core/World.h"

namespace GAME::Warehouse {

namespace {
const Platform::ComponentRegistration<AdvancedWarehouseZone> registration("AdvancedWarehouseZone");
}

void AdvancedWarehouseZone::Describe(Platform::ComponentFields<AdvancedWarehouseZone>& fields) {
  DescribeTimerProcessButton(fields);
  fields.Field("warehouse", &AdvancedWarehouseZone::warehouse)
      .Field("resourceType", &AdvancedWarehouseZone::resourceType)
      .Field("deliver", &AdvancedWarehouseZone::deliver)
      .Field("maxItems", &AdvancedWarehouseZone::maxItems);
}

AdvancedWarehouse* AdvancedWarehouseZone::DoAction(Platform::CharacterController& /*other*/) { return warehouse.Get(); }

bool AdvancedWarehouseZone::DoProcess(AdvancedWarehouse& target) {
  if (!deliver) {
    Platform::Transform* taken = nullptr;
    if (!target.TryGetResource(resourceType, transform(), taken)) return false;
    GetWorld().Destroy(taken->gameObject(), TAKEN_ITEM_LIFE);
    return target.GetResourceCount(resourceType) > 0;
  }
  // Tested before an item is created, because AddItem refuses a kind the store does not hold and
  // the new item would stay at the world origin.
  if (!target.Holds(resourceType) || target.GetResourceCount(resourceType) >= maxItems) return false;
  Platform::Transform* item = target.CreateNewResourceObject(resourceType);
  if (!item) return false;
  target.AddItem(resourceType, *item, true);
  if (auto* resource = item->gameObject().GetComponent<Resources::ResourceItem>()) {
    resource->ThrowToPlayer(transform().position(), Platform::Math::Identity);
  }
  // With maxItems 12, the delivery that brings the count to 12 returns false.
  return target.GetResourceCount(resourceType) < maxItems;
}

}  // namespace GAME::Warehouse
