#pragma once

#include <functional>

#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::Warehouse {

// An item that storage places and characters hand around. Each throw
// re-parents the item under parentTransform, puts it at the target world
// pose, and lets it be seen flying there from where it was.
class IWarehouseItem {
 public:
  virtual ~IWarehouseItem() = default;
  // Onto a character.
  virtual void ThrowToPlayer(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                             Platform::Quaternion targetRotation) = 0;
  // Down onto a platform; with destroyOnEnd the item is gone after the flight,
  // and callback (may be empty) runs at its end.
  virtual void ThrowToPlatform(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                               Platform::Quaternion targetRotation, bool destroyOnEnd,
                               std::function<void()> callback) = 0;
  // Into a storage place's slot.
  virtual void ThrowToWarehouse(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                                Platform::Quaternion targetRotation) = 0;
  virtual Platform::Transform& GetTransform() = 0;
};

}  // namespace Lumora::Warehouse
