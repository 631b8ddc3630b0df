/*
 * Moves an item to its new parent and pose at once, then plays a short animation of the inner
 * visual from the old pose. The throws all go through MoveTo, which moves the root and gives back
 * the old pose in the root's new local space. Hop and ThrowToPlatform hand that start pose to an
 * animation on the item's player. Without a player or a visual the item just jumps, and
 * ThrowToPlatform does the end-of-flight work itself.
 */
#include "lumora/warehouse/FlyingWarehouseItem.h"

#include <memory>

#include "lumora/scripted_animation/PickBoxScriptedAnimation.h"
#include "lumora/scripted_animation/PutBoxScriptedAnimation.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Warehouse {

namespace {
const Platform::ComponentRegistration<FlyingWarehouseItem> registration("FlyingWarehouseItem");

constexpr float HOP_HEIGHT = 1.0f;   // [units]
constexpr float HOP_LENGTH = 0.25f;  // [s]
constexpr float PUT_LENGTH = 0.25f;  // [s]
}  // namespace

void FlyingWarehouseItem::Describe(Platform::ComponentFields<FlyingWarehouseItem>& fields) {
  fields.Field("scriptedAnimationPlayer", &FlyingWarehouseItem::scriptedAnimationPlayer)
      .Field("visual", &FlyingWarehouseItem::visual);
}

ScriptedAnimation::ScriptedAnimationPlayer* FlyingWarehouseItem::MoveTo(Platform::Transform& parent,
                                                                       Platform::Vector3 targetPosition,
                                                                       Platform::Quaternion targetRotation,
                                                                       Platform::Vector3& start,
                                                                       Platform::Quaternion& startRotation) {
  Platform::Transform& root = transform();
  // The old world pose must be read before the root moves, because the flight starts from it.
  const Platform::Vector3 oldPosition = root.position();
  const Platform::Quaternion oldRotation = root.rotation();
  root.SetParent(&parent);
  root.SetPositionAndRotation(targetPosition, targetRotation);
  if (!scriptedAnimationPlayer || !visual) {
    // The root has already moved here, so a missing reference costs only the flight; start and
    // startRotation keep the caller's values.
    Platform::Log::ComponentError(*this, "No flight", "set scriptedAnimationPlayer and visual in the scene");
    return nullptr;
  }
  // The visual is a child of the root, so its start is given in the root's new space: for an
  // unrotated, unscaled root moved from x = 2 to x = 5, start is x = -3.
  start = root.InverseTransformPoint(oldPosition);
  // This is the local turn that gives the old world rotation under the new root: from yaw 90° to
  // yaw 30° it is 60°.
  startRotation = glm::inverse(root.rotation()) * oldRotation;
  // The runner may have switched itself off after the previous flight.
  scriptedAnimationPlayer->SetEnabled(true);
  return scriptedAnimationPlayer.Get();
}

void FlyingWarehouseItem::Hop(Platform::Transform& parent, Platform::Vector3 targetPosition,
                              Platform::Quaternion targetRotation) {
  Platform::Vector3 start{0.0f};
  Platform::Quaternion startRotation = Platform::Math::Identity;
  ScriptedAnimation::ScriptedAnimationPlayer* runner = MoveTo(parent, targetPosition, targetRotation, start, startRotation);
  if (!runner) return;
  // The last flag is the one ThrowToPlatform fills with destroyOnEnd; it is false here because a
  // hopped item must outlive its flight.
  runner->Play(std::make_unique<ScriptedAnimation::PickBoxScriptedAnimation>(*visual, start, startRotation, HOP_HEIGHT),
               HOP_LENGTH, true, false);
}

void FlyingWarehouseItem::ThrowToPlayer(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                                        Platform::Quaternion targetRotation) {
  Hop(parentTransform, targetPosition, targetRotation);
}

void FlyingWarehouseItem::ThrowToWarehouse(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                                           Platform::Quaternion targetRotation) {
  Hop(parentTransform, targetPosition, targetRotation);
}

void FlyingWarehouseItem::ThrowToPlatform(Platform::Transform& parentTransform, Platform::Vector3 targetPosition,
                                          Platform::Quaternion targetRotation, bool destroyOnEnd,
                                          std::function<void()> callback) {
  Platform::Vector3 start{0.0f};
  Platform::Quaternion startRotation = Platform::Math::Identity;
  ScriptedAnimation::ScriptedAnimationPlayer* runner =
      MoveTo(parentTransform, targetPosition, targetRotation, start, startRotation);
  if (!runner) {
    // No flight means no end to wait for, so the callback runs now, ahead of the Destroy call.
    if (callback) callback();
    if (destroyOnEnd) GetWorld().Destroy(gameObject());
    return;
  }
  runner->Play(std::make_unique<ScriptedAnimation::PutBoxScriptedAnimation>(*visual, start, startRotation), PUT_LENGTH,
               true, destroyOnEnd, std::move(callback));
}

}  // namespace Lumora::Warehouse
