#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace GAME::Warehouse {

// The items of one kind in a store, in the order they were added.
struct WarehouseItems {
  std::vector<Platform::Ref<Platform::Transform>> Items;
};

}  // namespace GAME::Warehouse
