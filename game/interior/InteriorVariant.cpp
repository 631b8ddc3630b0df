/*
 * Binds a variant's picture, price and list of objects to the names that scene data uses for them.
 */
#include "game/interior/InteriorVariant.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Interior {

void InteriorVariant::Describe(Platform::RecordFields<InteriorVariant>& fields) {
  fields.Field("spriteIcon", &InteriorVariant::spriteIcon)
      .Field("price", &InteriorVariant::price)
      .Field("variantObjects", &InteriorVariant::variantObjects);
}

}  // namespace GAME::Interior
