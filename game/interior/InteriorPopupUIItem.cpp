/*
 * Binds a popup slot's icon and price label to the names the scene data uses for them.
 */
#include "game/interior/InteriorPopupUIItem.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Interior {

void InteriorPopupUIItem::Describe(Platform::RecordFields<InteriorPopupUIItem>& fields) {
  fields.Field("variantIcon", &InteriorPopupUIItem::variantIcon).Field("priceText", &InteriorPopupUIItem::priceText);
}

}  // namespace GAME::Interior
