/*
 * Moves an item along two straight legs, start to apex and apex to the local origin, while scale
 * and rotation run on the same t. The apex is worked out anew each frame from the target's current
 * transform, so it is read before the new pose is written.
 */
#include "lumora/scripted_animation/PickBoxScriptedAnimation.h"

#include "lumora/scripted_animation/SquashStretch.h"

namespace Lumora::ScriptedAnimation {

using Platform::Vector3;
using Platform::Math::Clamp01;
using Platform::Math::Lerp;

PickBoxScriptedAnimation::PickBoxScriptedAnimation(Platform::Transform& targetTransform,
                                                   Platform::Vector3 initialPosition,
                                                   Platform::Quaternion initialRotation, float height)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation),
      _height(height) {}

void PickBoxScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  // World up of length h, seen in the target's own frame as it is now.
  const Vector3 apex = initialPosition() * 0.5f + target->InverseTransformVector(Vector3(0.0f, _height, 0.0f));
  // Stays at zero from t = 0.8 on, which is the rest position. With start (2, 0, 0), height 1 and
  // a target without turn or scale the apex is (1, 1, 0): t = 0.2 gives (1.5, 0.5, 0) and t = 0.6
  // gives (0.5, 0.5, 0).
  Vector3 position{0.0f};
  if (t < 0.4f) {
    position = Lerp(initialPosition(), apex, Clamp01(t * 2.5f));
  } else if (t < 0.8f) {
    position = Lerp(apex, Vector3(0.0f), Clamp01((t - 0.4f) * 2.5f));
  }
  target->SetLocalPosition(position);
  target->SetLocalScale(SquashStretch::HopScale(t));
  target->SetLocalRotation(Lerp(initialRotation(), Platform::Math::Identity, t));
}

}  // namespace Lumora::ScriptedAnimation
