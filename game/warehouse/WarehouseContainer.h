#pragma once

#include <cstdint>

#include "game/warehouse/WarehouseProperties.h"
#include "platform/math/Math.h"

namespace GAME::Warehouse {

// The next free cell of a storage place's grid. Cells fill along x first,
// then z, then upwards; the grid is a stack, so stepping back frees the cell
// of the top item. Row and layer sizes below 1 count as 1.
struct WarehouseContainer {
  std::int32_t Width = 0;   // x index, 0 … maxWidth − 1
  std::int32_t Length = 0;  // z index, 0 … maxLength − 1
  std::int32_t Height = 0;  // layer, unbounded

  // To the cell after this one.
  void Advance(std::int32_t maxWidth, std::int32_t maxLength);
  // To the cell before this one; stays at the first cell.
  void StepBack(std::int32_t maxWidth, std::int32_t maxLength);
  // Local position of this cell in the grid's frame.
  Platform::Vector3 Position(const WarehouseProperties& properties) const;
};

}  // namespace GAME::Warehouse
