/*
 * Binds an interior stage's fields to their names in the scene data, including its nested list of
 * variants.
 */
#include "game/interior/InteriorItem.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Interior {

void InteriorItem::Describe(Platform::RecordFields<InteriorItem>& fields) {
  fields.Field("currentStyle", &InteriorItem::currentStyle)
      .Field("showAfterBuy", &InteriorItem::showAfterBuy)
      .Field("showObjects", &InteriorItem::showObjects);
}

}  // namespace GAME::Interior
