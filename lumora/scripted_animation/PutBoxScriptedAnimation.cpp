/*
 * Moves an item up to an apex and down to the local origin in two straight legs, with scale and
 * rotation on the same t. The apex comes from the start position alone, so turning or scaling the
 * target does not shift the path.
 */
#include "lumora/scripted_animation/PutBoxScriptedAnimation.h"

#include "lumora/scripted_animation/SquashStretch.h"

namespace Lumora::ScriptedAnimation {

using Platform::Vector3;
using Platform::Math::Clamp01;
using Platform::Math::Lerp;

PutBoxScriptedAnimation::PutBoxScriptedAnimation(Platform::Transform& targetTransform,
                                                 Platform::Vector3 initialPosition,
                                                 Platform::Quaternion initialRotation)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation) {}

void PutBoxScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  const Vector3& i = initialPosition();
  // One unit up along the axes the local position is measured in. Start (2, 1, 0) gives apex (1,
  // 2, 0), so t = 0.2 lies at (1.5, 1.5, 0) and t = 0.6 at (0.5, 1, 0).
  const Vector3 apex(0.5f * i.x, i.y + 1.0f, 0.5f * i.z);
  Vector3 position{0.0f};
  if (t < 0.4f) {
    position = Lerp(i, apex, Clamp01(2.5f * t));
  } else if (t < 0.8f) {
    position = Lerp(apex, Vector3(0.0f), Clamp01(2.5f * (t - 0.4f)));
  }
  target->SetLocalPosition(position);
  target->SetLocalScale(SquashStretch::HopScale(t));
  target->SetLocalRotation(Lerp(initialRotation(), Platform::Math::Identity, t));
}

}  // namespace Lumora::ScriptedAnimation
