/*
 * Shrinks a tower along scaleVector in proportion to the missing share of the maximum.
 */
#include "lumora/indicator/IntScaleIndicator.h"

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

namespace {
const Platform::ComponentRegistration<IntScaleIndicator> registration("IntScaleIndicator");
}

void IntScaleIndicator::Describe(Platform::ComponentFields<IntScaleIndicator>& fields) {
  fields.Field("towerObject", &IntScaleIndicator::towerObject).Field("scaleVector", &IntScaleIndicator::scaleVector);
}

void IntScaleIndicator::SetValue(std::int32_t value, std::int32_t max) {
  _currentValue = Share(value, max);
  // For 3 of 4 and the default scaleVector, 0.25 is missing and the scale becomes (1, 0.75, 1).
  // The share is not clamped here, so a value above the maximum scales past 1.
  const float missing = 1.0f - _currentValue;
  if (towerObject) towerObject->SetLocalScale(Platform::Vector3{1.0f} - scaleVector * missing);
}

}  // namespace Lumora::Indicator
