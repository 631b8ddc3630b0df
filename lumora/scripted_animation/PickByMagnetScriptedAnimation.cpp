/*
 * Pulls an item in a straight line from its start to the local origin, with scale and rotation
 * driven by the same t. Each frame is computed from the stored start pose and t alone, so frames
 * do not build on one another.
 */
#include "lumora/scripted_animation/PickByMagnetScriptedAnimation.h"

#include "lumora/scripted_animation/SquashStretch.h"

namespace Lumora::ScriptedAnimation {

using Platform::Vector3;
using Platform::Math::Clamp01;
using Platform::Math::Lerp;

PickByMagnetScriptedAnimation::PickByMagnetScriptedAnimation(Platform::Transform& targetTransform,
                                                             Platform::Vector3 initialPosition,
                                                             Platform::Quaternion initialRotation)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation) {}

void PickByMagnetScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  // 1.25 is 1 / 0.8, so t = 0.4 is exactly halfway. After t = 0.8 the item is at rest and just its
  // scale and rotation still change.
  target->SetLocalPosition(t < 0.8f ? Lerp(initialPosition(), Vector3(0.0f), Clamp01(1.25f * t)) : Vector3(0.0f));
  target->SetLocalScale(SquashStretch::HopScale(t));
  target->SetLocalRotation(Lerp(initialRotation(), Platform::Math::Identity, t));
}

}  // namespace Lumora::ScriptedAnimation
