#pragma once

#include <algorithm>

#include "lumora/indicator/IntIndicatorBase.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::Indicator {

// Shows the share value / max as the scale of a tower: full scale (1, 1, 1)
// at the maximum, (1, 1, 1) − scaleVector at 0.
class IntScaleIndicator : public IntIndicatorBase {
 public:
  Platform::Ref<Platform::Transform> towerObject;
  Platform::Vector3 scaleVector{0.0f, 1.0f, 0.0f};  // the scale lost between the maximum and 0

  void SetValue(std::int32_t value, std::int32_t max) override;
  float currentValue() const { return _currentValue; }
  float ShownShare() const override { return std::clamp(_currentValue, 0.0f, 1.0f); }

  static void Describe(Platform::ComponentFields<IntScaleIndicator>& fields);

 private:
  float _currentValue = 0.0f;  // value / max
};

}  // namespace Lumora::Indicator
