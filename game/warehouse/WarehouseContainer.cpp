/*
 * Counts through grid cells like an odometer, with Width turning fastest and Height slowest.
 */
#include "game/warehouse/WarehouseContainer.h"

#include <algorithm>

namespace GAME::Warehouse {

void WarehouseContainer::Advance(std::int32_t maxWidth, std::int32_t maxLength) {
  if (++Width < std::max(maxWidth, 1)) return;
  Width = 0;
  if (++Length < std::max(maxLength, 1)) return;
  Length = 0;
  ++Height;
}

// Undoes Advance only when given the same sizes: with 2 by 3, cell (0, 0) of layer 1 goes back to
// (1, 2) of layer 0.
void WarehouseContainer::StepBack(std::int32_t maxWidth, std::int32_t maxLength) {
  if (Width == 0 && Length == 0 && Height == 0) return;
  if (--Width >= 0) return;
  Width = std::max(maxWidth, 1) - 1;
  if (--Length >= 0) return;
  Length = std::max(maxLength, 1) - 1;
  --Height;
}

Platform::Vector3 WarehouseContainer::Position(const WarehouseProperties& properties) const {
  return {properties.widthValue * static_cast<float>(Width), properties.heightValue * static_cast<float>(Height),
          properties.lengthValue * static_cast<float>(Length)};
}

}  // namespace GAME::Warehouse
