/*
 * Fills in unset grid pitches, leaving other values, negative ones included, as they are.
 */
#include "game/warehouse/WarehouseProperties.h"

namespace GAME::Warehouse {

void WarehouseProperties::ApplyDefaults() {
  if (widthValue == 0.0f) widthValue = DEFAULT_WIDTH;
  if (heightValue == 0.0f) heightValue = DEFAULT_HEIGHT;
  if (lengthValue == 0.0f) lengthValue = DEFAULT_LENGTH;
}

}  // namespace GAME::Warehouse
