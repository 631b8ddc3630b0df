/*
 * Fills unset grid pitches with defaults and binds the four values to their field names.
 */
#include "game/warehouse/WarehouseProperties.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Warehouse {

void WarehouseProperties::ApplyDefaults() {
  // Only an exact 0 counts as unset, so a negative pitch is kept and a second call changes
  // nothing.
  if (widthValue == 0.0f) widthValue = DEFAULT_WIDTH;
  if (heightValue == 0.0f) heightValue = DEFAULT_HEIGHT;
  if (lengthValue == 0.0f) lengthValue = DEFAULT_LENGTH;
}

void WarehouseProperties::Describe(Platform::RecordFields<WarehouseProperties>& fields) {
  fields.Field("widthValue", &WarehouseProperties::widthValue)
      .Field("heightValue", &WarehouseProperties::heightValue)
      .Field("lengthValue", &WarehouseProperties::lengthValue)
      .Field("scale", &WarehouseProperties::scale);
}

}  // namespace GAME::Warehouse
