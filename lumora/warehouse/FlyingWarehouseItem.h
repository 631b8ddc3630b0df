#pragma once

#include <functional>

#include "lumora/warehouse/IWarehouseItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Lumora::ScriptedAnimation {
class ScriptedAnimationPlayer;
}

namespace Lumora::Warehouse {

// A storage item whose root jumps to its new place at once while its inner
// visual flies there from the old one (a hop into a slot or onto a
// character, a put-down onto a platform), so nothing waits for the flight.
class FlyingWarehouseItem : public Platform::Component, public IWarehouseItem {
 public:
  Platform::Ref<ScriptedAnimation::ScriptedAnimationPlayer> scriptedAnimationPlayer;  // on the item's root, so a destroying flight removes the item
  Platform::Ref<Platform::Transform> visual;  // the inner visual, a direct child of the root

  // A hop of height 1, 0.25 s.
  void ThrowToPlayer(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                     Platform::Quaternion targetRotation) override;
  // A put-down, 0.25 s.
  void ThrowToPlatform(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                       Platform::Quaternion targetRotation, bool destroyOnEnd, std::function<void()> callback) override;
  // A hop of height 1, 0.25 s.
  void ThrowToWarehouse(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                        Platform::Quaternion targetRotation) override;
  Platform::Transform& GetTransform() override { return transform(); }

  static void Describe(Platform::ComponentFields<FlyingWarehouseItem>& fields);

 private:
  // Moves the root under parent to the target pose; returns the runner,
  // switched on, with the old pose seen from the new place, or nullptr when
  // the item lacks its runner or visual (it then only jumps).
  ScriptedAnimation::ScriptedAnimationPlayer* MoveTo(Platform::Transform& parent, Platform::Vector3 targetPosition,
                                                     Platform::Quaternion targetRotation, Platform::Vector3& start,
                                                     Platform::Quaternion& startRotation);
  void Hop(Platform::Transform& parent, Platform::Vector3 targetPosition, Platform::Quaternion targetRotation);
};

}  // namespace Lumora::Warehouse
