#pragma once

#include "platform/math/Math.h"

namespace Lumora::Math::Vector2Extension {

// v turned counter-clockwise by degrees (negative turns clockwise); the
// length is kept.
Platform::Vector2 Rotate(Platform::Vector2 v, float degrees);

}  // namespace Lumora::Math::Vector2Extension
