#include "lumora/indicator/IntIndicatorBase.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

namespace {
// A registered base, so that scene fields typed IntIndicatorBase take any indicator.
const Platform::ComponentRegistration<IntIndicatorBase> registration("IntIndicatorBase");
}  // namespace

int IntIndicatorBase::ShownSegments(std::int32_t value, std::int32_t max, int segmentCount) {
  // Past the maximum every segment shows (and no more), whatever the float says.
  const float segments = std::ceil(Share(value, max) * static_cast<float>(segmentCount));
  return static_cast<int>(std::clamp(segments, 0.0f, static_cast<float>(segmentCount)));
}

}  // namespace Lumora::Indicator
