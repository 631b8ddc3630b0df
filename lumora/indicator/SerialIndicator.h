#pragma once

#include <vector>

#include "lumora/indicator/IntIndicatorBase.h"
#include "platform/core/Ref.h"

namespace Lumora::Indicator {

// Splits one value over several indicators in a row: the range 0 … max is
// cut into as many consecutive pieces as there are indicators (ends rounded
// to the nearest whole number, halves to even), and each shows its piece.
// With 3 indicators and a maximum of 10 the pieces end at 3, 7 and 10.
class SerialIndicator : public IntIndicatorBase {
 public:
  std::vector<Platform::Ref<IntIndicatorBase>> indicators;  // in order

  void SetValue(std::int32_t value, std::int32_t max) override;
  float ShownShare() const override { return _share; }

  static void Describe(Platform::ComponentFields<SerialIndicator>& fields);

 private:
  float _share = 0.0f;  // of the last value, 0 … 1
};

}  // namespace Lumora::Indicator
