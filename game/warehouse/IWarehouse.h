#pragma once

#include "game/basic/ResourceList.h"
#include "platform/core/Transform.h"

namespace GAME::Warehouse {

// A store that takes existing items.
class IWarehouse {
 public:
  virtual ~IWarehouse() = default;
  // Takes item, of kind resourceType, into the store; with instantSave the
  // stored amount is written at once. An item of a kind the store does not
  // hold is refused and stays where it is.
  virtual void AddItem(Basic::ResourceList resourceType, Platform::Transform& item, bool instantSave) = 0;
};

}  // namespace GAME::Warehouse
