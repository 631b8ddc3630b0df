/*
 * Spreads one value over several indicators in order, so that each fills up before the next one
 * starts.
 */
#include "lumora/indicator/SerialIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

namespace {
const Platform::ComponentRegistration<SerialIndicator> registration("SerialIndicator");
}

void SerialIndicator::Describe(Platform::ComponentFields<SerialIndicator>& fields) {
  fields.Field("indicators", &SerialIndicator::indicators);
}

void SerialIndicator::SetValue(std::int32_t value, std::int32_t max) {
  const auto count = static_cast<std::int32_t>(indicators.size());
  if (count < 1) return;
  _share = std::clamp(Share(value, max), 0.0f, 1.0f);
  // For a maximum of 10 over 4 indicators the piece is 2.5 and the rounded bounds are 2, 5, 8 and
  // 10, giving sizes 2, 3, 3 and 2. A value of 6 then shows as 2, 3, 1 and 0.
  const float piece = static_cast<float>(max) / static_cast<float>(count);
  float bound = 0.0f;
  std::int32_t start = 0;
  for (std::int32_t i = 0; i < count; ++i) {
    bound += piece;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const auto end = static_cast<std::int32_t>(std::nearbyint(bound));
    const std::int32_t size = end - start;
    if (IntIndicatorBase* indicator = indicators[static_cast<std::size_t>(i)].Get()) {
      // The inner max keeps the upper limit from falling below 0, which std::clamp does not allow,
      // when max is negative.
      indicator->SetValue(std::clamp(value - start, 0, std::max(size, 0)), size);
    }
    // Advances even past an empty reference, so a missing indicator still uses up its part of the
    // range.
    start = end;
  }
}

}  // namespace Lumora::Indicator
