/*
 * Flies an item over the shared throw arc while turning it and leaves its scale alone. The
 * constructor fixes the arc's two middle points, and AnimateFrame then depends on t and stored
 * values alone.
 */
#include "lumora/scripted_animation/ThrowAwayScriptedAnimation.h"

#include "lumora/scripted_animation/ThrowArc.h"

namespace Lumora::ScriptedAnimation {


ThrowAwayScriptedAnimation::ThrowAwayScriptedAnimation(Platform::Transform& targetTransform,
                                                       Platform::Vector3 initialPosition,
                                                       Platform::Quaternion initialRotation)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation),
      _additionalRotation(Platform::Math::Euler(360.0f, 180.0f, 0.0f)) {
  // World up is read through the target's rotation at this moment, so later turning does not bend
  // the arc. An unrotated target starting at (5, 0, 0) gets (3, 4, 0) and (2, 4, 0).
  _middlePosition1 = ThrowArc::Middle(targetTransform, initialPosition, 0.6f);
  _middlePosition2 = ThrowArc::Middle(targetTransform, initialPosition, 0.4f);
}

void ThrowAwayScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  target->SetLocalPosition(ThrowArc::Position(initialPosition(), _middlePosition1, _middlePosition2, t));
  // Runs until t = 1, although the position is at rest from t = 0.8.
  target->SetLocalRotation(Platform::Math::Lerp(initialRotation(), _additionalRotation, t) * _additionalRotation);
}

}  // namespace Lumora::ScriptedAnimation
