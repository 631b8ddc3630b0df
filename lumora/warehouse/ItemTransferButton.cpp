/*
 * Moves items one by one between two storage places: DoAction names the source, and each DoProcess
 * call passes its last item on and reports whether more are left.
 */
#include "lumora/warehouse/ItemTransferButton.h"

namespace Lumora::Warehouse {

namespace {
const Platform::ComponentRegistration<ItemTransferButton> registration("ItemTransferButton");
}

void ItemTransferButton::Describe(Platform::ComponentFields<ItemTransferButton>& fields) {
  DescribeTimerProcessButton(fields);
  fields.Field("from", &ItemTransferButton::from).Field("to", &ItemTransferButton::to);
}

FlyingItemPlace* ItemTransferButton::DoAction(Platform::CharacterController& /*other*/) {
  return to ? from.Get() : nullptr;
}

bool ItemTransferButton::DoProcess(FlyingItemPlace& target) {
  FlyingItemPlace* destination = to.Get();
  // Detaching from an empty place throws, so the count is checked first.
  if (!destination || target.ItemsCount() == 0) return false;
  // An item destroyed meanwhile comes back null; its entry is still removed.
  if (FlyingWarehouseItem* item = target.DetachLastWarehouseItem()) destination->AddWarehouseItem(*item);
  return target.ItemsCount() > 0;
}

}  // namespace Lumora::Warehouse
