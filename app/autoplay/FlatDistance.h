#pragma once

#include "platform/math/Math.h"

namespace App::Autoplay {

// How far apart two spots are on the floor, whatever their heights: what a
// player walking there covers.
inline float FlatDistance(Platform::Vector3 a, Platform::Vector3 b) {
  return glm::length(Platform::Vector2{b.x - a.x, b.z - a.z});
}

}  // namespace App::Autoplay
