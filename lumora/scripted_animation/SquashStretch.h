#pragma once
// The squash-and-stretch scales the item curves share: an item stretches
// while it rises, squashes when it lands and settles back to normal.

#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation::SquashStretch {

inline const Platform::Vector3 ScaleNormal{1.0f, 1.0f, 1.0f};
inline const Platform::Vector3 ScaleNarrow{0.8f, 1.3f, 0.8f};
inline const Platform::Vector3 ScaleWide{1.2f, 0.7f, 1.2f};

// The three-band scale of a pick-up: normal → narrow until t = 0.4,
// narrow → wide until t = 0.8, wide → normal until t = 1.
inline Platform::Vector3 HopScale(float t) {
  using Platform::Math::Clamp01;
  using Platform::Math::Lerp;
  if (t < 0.4f) return Lerp(ScaleNormal, ScaleNarrow, Clamp01(t * 2.5f));
  if (t < 0.8f) return Lerp(ScaleNarrow, ScaleWide, Clamp01((t - 0.4f) * 2.5f));
  return Lerp(ScaleWide, ScaleNormal, Clamp01((t - 0.8f) * 5.0f));
}

}  // namespace Lumora::ScriptedAnimation::SquashStretch
