/*
 * Binds an indicator's three references to their field names, so that the hub owning a list of
 * these records can describe it as one field.
 */
#include "game/warehouse/WarehouseViewItem.h"

#include "platform/animation/Animator.h"
#include "platform/scene/FieldCodec.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Scripts::Warehouse {

void WarehouseViewItem::Describe(Platform::RecordFields<WarehouseViewItem>& fields) {
  fields.Field("iconAnimator", &WarehouseViewItem::iconAnimator)
      .Field("valueText", &WarehouseViewItem::valueText)
      .Field("checkItem", &WarehouseViewItem::checkItem);
}

}  // namespace GAME::Scripts::Warehouse
