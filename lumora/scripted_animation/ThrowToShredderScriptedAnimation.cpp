/*
 * Flies an item over the shared throw arc while it shrinks and turns to a random rotation. The
 * constructor fixes what varies between throws, the middle points, the starting scale and the
 * final rotation, so AnimateFrame draws no random numbers and repeats the same pose for the same
 * t.
 */
#include "lumora/scripted_animation/ThrowToShredderScriptedAnimation.h"

#include "lumora/scripted_animation/ThrowArc.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Lumora::ScriptedAnimation {


ThrowToShredderScriptedAnimation::ThrowToShredderScriptedAnimation(Platform::Transform& targetTransform,
                                                                   Platform::Vector3 initialPosition,
                                                                   Platform::Quaternion initialRotation)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation),
      _initialScale(targetTransform.localScale()) {
  _middlePosition1 = ThrowArc::Middle(targetTransform, initialPosition, 0.6f);
  _middlePosition2 = ThrowArc::Middle(targetTransform, initialPosition, 0.4f);
  Platform::Random& random = targetTransform.gameObject().world().GetRandom();
  // Separate statements fix the order of the two draws; as arguments of one call their order would
  // be unspecified, and the same seed could swap x and y.
  const int x = random.Range(0, 360);  // drawn first
  const int y = random.Range(0, 360);
  _finalRotation = Platform::Math::Euler(static_cast<float>(x), static_cast<float>(y), 0.0f);
}

void ThrowToShredderScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  target->SetLocalPosition(ThrowArc::Position(initialPosition(), _middlePosition1, _middlePosition2, t));
  // Scaled from the stored starting scale, not the current one, so the shrinking does not
  // compound: 0.75 of it at t = 0.5 and 0.5 at t = 1.
  target->SetLocalScale(_initialScale * (1.0f - 0.5f * t));
  target->SetLocalRotation(Platform::Math::Lerp(initialRotation(), _finalRotation, t));
}

}  // namespace Lumora::ScriptedAnimation
