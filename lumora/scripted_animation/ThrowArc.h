#pragma once
// The high arc of the throw curves: up to a first middle point, across to a
// second, then down to rest by t = 0.8.

#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation::ThrowArc {

// A middle point: share of the start, 4 units above it along the world's up
// as seen from the target at the throw.
inline Platform::Vector3 Middle(const Platform::Transform& target, Platform::Vector3 initial, float share) {
  return share * initial + 4.0f * target.InverseTransformDirection(Platform::Math::Up);
}

inline Platform::Vector3 Position(Platform::Vector3 initial, Platform::Vector3 middle1, Platform::Vector3 middle2,
                                  float t) {
  using Platform::Math::Clamp01;
  using Platform::Math::Lerp;
  if (t < 0.3f) return Lerp(initial, middle1, Clamp01(3.33f * t));
  if (t < 0.5f) return Lerp(middle1, middle2, Clamp01(5.0f * (t - 0.3f)));
  if (t < 0.8f) return Lerp(middle2, Platform::Vector3(0.0f), Clamp01(3.3f * (t - 0.5f)));
  return Platform::Vector3(0.0f);
}

}  // namespace Lumora::ScriptedAnimation::ThrowArc
