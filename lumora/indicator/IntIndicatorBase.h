#pragma once

#include <cstdint>

#include "lumora/indicator/IIndicator.h"
#include "platform/core/Component.h"

namespace Lumora::Indicator {

// An indicator of a whole number out of a maximum, on a scene object.
class IntIndicatorBase : public Platform::Component, public IIndicator<std::int32_t> {
 public:
  // value of max [max > 0]; a value beyond 0 … max shows as far as it can.
  void SetValue(std::int32_t value, std::int32_t max) override = 0;
  bool UseDelayedUpdate() override { return false; }
  // The share of the maximum it shows now, 0 … 1.
  virtual float ShownShare() const = 0;

 protected:
  // value / max; 0 for a maximum of 0 or less, which has nothing to show.
  static float Share(std::int32_t value, std::int32_t max) {
    return max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
  }
  // Segments of segmentCount shown for value of max: ceil(share × count), at least 0.
  static int ShownSegments(std::int32_t value, std::int32_t max, int segmentCount);
};

}  // namespace Lumora::Indicator
