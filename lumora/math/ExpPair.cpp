/*
 * Raises the rate to the level and scales it by the base: base 100, rate 1.5 and level 2 give 225.
 */
#include "lumora/math/ExpPair.h"

#include <cmath>

namespace Lumora::Math {

float ExpPair::GetValue(int level) const { return _expBase * std::pow(_expRate, static_cast<float>(level)); }

}  // namespace Lumora::Math
