/*
 * Ties the members of one purchase record to their scene field names; the price bound here is the
 * scene's value, which a stored remaining price later replaces in memory.
 */
#include "game/buyable/BuyableObjectDefinition.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::BuyableObject {

void BuyableObjectDefinition::Describe(Platform::RecordFields<BuyableObjectDefinition>& fields) {
  fields.Field("showObjects", &BuyableObjectDefinition::showObjects)
      .Field("objectToDestroy", &BuyableObjectDefinition::objectToDestroy)
      .Field("buyPlace", &BuyableObjectDefinition::buyPlace)
      .Field("cameraTarget", &BuyableObjectDefinition::cameraTarget)
      .Field("price", &BuyableObjectDefinition::price);
}

}  // namespace GAME::BuyableObject
