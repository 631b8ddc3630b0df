/*
 * Reports the share each integer indicator shows, and turns a value into a segment count for
 * segmented indicators.
 */
#include "lumora/indicator/IntIndicatorBase.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"

namespace Lumora::Indicator {

namespace {
const Platform::StateReportRegistration report("indicators", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json indicators = nlohmann::json::array();
  for (const IntIndicatorBase* indicator : world.FindObjectsOfType<IntIndicatorBase>()) {
    indicators.push_back({{"name", indicator->gameObject().name()},
                          {"type", indicator->typeName()},
                          {"shown", indicator->ShownShare()}});
  }
  if (!indicators.empty()) state["indicators"] = std::move(indicators);
});
}  // namespace

// Rounding up keeps a small positive value visible: 3 of 10 on 4 segments gives 1.2, so 2 show,
// and 1 of 100 still shows one.
int IntIndicatorBase::ShownSegments(std::int32_t value, std::int32_t max, int segmentCount) {
  // Past the maximum every segment shows (and no more), whatever the float says.
  const float segments = std::ceil(Share(value, max) * static_cast<float>(segmentCount));
  // Clamping comes before the cast, so a negative value gives 0 and the result stays a valid
  // segment count.
  return static_cast<int>(std::clamp(segments, 0.0f, static_cast<float>(segmentCount)));
}

}  // namespace Lumora::Indicator
