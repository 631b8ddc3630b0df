#pragma once

#include <vector>

#include "lumora/indicator/IntIndicatorBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace Lumora::Indicator {

// Shows value / max as the first ceil(share × count) of its segments. It
// starts empty: every segment is hidden on creation.
class SimpleSegmentIndicator : public IntIndicatorBase {
 public:
  std::vector<Platform::Ref<Platform::GameObject>> segments;  // in order

  void Awake() override;
  void SetValue(std::int32_t value, std::int32_t max) override;
  // Segments shown.
  int currentValue() const { return _currentValue; }
  float ShownShare() const override {
    return _segmentCount > 0 ? static_cast<float>(_currentValue) / static_cast<float>(_segmentCount) : 0.0f;
  }

  static void Describe(Platform::ComponentFields<SimpleSegmentIndicator>& fields);

 private:
  // Segment i shows exactly when i < shown.
  void Show(int shown);

  int _currentValue = 0;   // segments shown
  int _segmentCount = 0;   // taken on creation
};

}  // namespace Lumora::Indicator
