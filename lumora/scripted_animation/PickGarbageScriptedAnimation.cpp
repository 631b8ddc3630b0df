/*
 * Flies an item over the shared throw arc and gives it its own scale bands and a turn. The arc's
 * two middle points are rebuilt each frame from the stored start, at a fixed local height of 4
 * whatever the start's own y.
 */
#include "lumora/scripted_animation/PickGarbageScriptedAnimation.h"

#include "lumora/scripted_animation/SquashStretch.h"
#include "lumora/scripted_animation/ThrowArc.h"

namespace Lumora::ScriptedAnimation {

using Platform::Vector3;
using Platform::Math::Clamp01;
using Platform::Math::Lerp;
using namespace SquashStretch;

// A full turn about x leaves the orientation as it was, so what remains is the half turn about y.
PickGarbageScriptedAnimation::PickGarbageScriptedAnimation(Platform::Transform& targetTransform,
                                                           Platform::Vector3 initialPosition,
                                                           Platform::Quaternion initialRotation)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition, initialRotation),
      _additionalRotation(Platform::Math::Euler(360.0f, 180.0f, 0.0f)) {}

void PickGarbageScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  const Vector3& i = initialPosition();
  target->SetLocalPosition(
      ThrowArc::Position(i, Vector3(0.6f * i.x, 4.0f, 0.6f * i.z), Vector3(0.4f * i.x, 4.0f, 0.4f * i.z), t));
  // The band from 0.3 to 0.5 writes no scale, so the item keeps the one set by the last frame
  // before it. The final band ends at 0.75 on each axis when t = 1.
  if (t < 0.3f) {
    target->SetLocalScale(Lerp(ScaleNormal, ScaleNarrow, Clamp01(3.33f * t)));
  } else if (t < 0.5f) {
    // Held stretched at the top of the arc.
  } else if (t < 0.8f) {
    target->SetLocalScale(Lerp(ScaleNarrow, ScaleWide, Clamp01(3.3f * (t - 0.5f))));
  } else {
    target->SetLocalScale(Lerp(ScaleWide, 0.75f * ScaleNormal, Clamp01(5.0f * (t - 0.8f))));
  }
  // The half turn is applied on top of the blend, so it already shows at t = 0; at t = 1 the two
  // half turns add up to a full one.
  target->SetLocalRotation(Lerp(initialRotation(), _additionalRotation, t) * _additionalRotation);
}

}  // namespace Lumora::ScriptedAnimation
