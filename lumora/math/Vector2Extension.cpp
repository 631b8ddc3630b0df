#include "lumora/math/Vector2Extension.h"

#include <cmath>

namespace Lumora::Math::Vector2Extension {

Platform::Vector2 Rotate(Platform::Vector2 v, float degrees) {
  // The library's own degree factor (a hair below pi/180), kept as it always was.
  const float radians = degrees * 0.017453292f;
  const float sine = std::sin(radians);
  const float cosine = std::cos(radians);
  return {v.x * cosine - v.y * sine, v.x * sine + v.y * cosine};
}

}  // namespace Lumora::Math::Vector2Extension
