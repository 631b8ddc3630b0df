/*
 * Moves an item to the local origin in time bands that set position and scale together from one
 * local blend value u. The first test has to stay ahead of the second, whose range t < 0.8 would
 * otherwise take in the middle band too.
 */
#include "lumora/scripted_animation/ShiftBoxScriptedAnimation.h"

#include "lumora/scripted_animation/SquashStretch.h"

namespace Lumora::ScriptedAnimation {

using Platform::Vector3;
using Platform::Math::Clamp01;
using Platform::Math::Lerp;
using namespace SquashStretch;

// Passes no rotation, so the base keeps the identity, which AnimateFrame does not read.
ShiftBoxScriptedAnimation::ShiftBoxScriptedAnimation(Platform::Transform& targetTransform,
                                                     Platform::Vector3 initialPosition)
    : ItemFlightScriptedAnimation(targetTransform, initialPosition) {}

void ShiftBoxScriptedAnimation::AnimateFrame(float t) {
  Platform::Transform* target = liveTarget();
  if (!target) return;
  const Vector3 half = initialPosition() * 0.5f;
  if (t > 0.3f && t < 0.6f) {
    const float u = Clamp01(3.3f * (t - 0.3f));
    target->SetLocalPosition(Lerp(initialPosition(), half, u));
    target->SetLocalScale(Lerp(ScaleNormal, ScaleNarrow, u));
  } else if (t < 0.8f) {
    // Also the band t ≤ 0.3, where u stays 0: held at half, stretched.
    const float u = Clamp01(5.0f * (t - 0.6f));
    // At t = 0.7, u is 0.5: the item is at a quarter of its start offset, and its scale passes
    // through (1, 1, 1) between narrow and wide.
    target->SetLocalPosition(Lerp(half, Vector3(0.0f), u));
    target->SetLocalScale(Lerp(ScaleNarrow, ScaleWide, u));
  } else {
    target->SetLocalPosition(Vector3(0.0f));
    target->SetLocalScale(Lerp(ScaleWide, ScaleNormal, Clamp01(5.0f * (t - 0.8f))));
  }
}

}  // namespace Lumora::ScriptedAnimation
