/*
 * Turns a value and its maximum into a number of active scene objects, and touches the objects
 * only when that number changes.
 */
#include "lumora/indicator/SimpleSegmentIndicator.h"

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

namespace {
const Platform::ComponentRegistration<SimpleSegmentIndicator> registration("SimpleSegmentIndicator");
}

void SimpleSegmentIndicator::Describe(Platform::ComponentFields<SimpleSegmentIndicator>& fields) {
  fields.Field("segments", &SimpleSegmentIndicator::segments);
}

void SimpleSegmentIndicator::Awake() {
  _segmentCount = static_cast<int>(segments.size());
  // Calls Show directly because SetValue would do nothing here: _currentValue already starts at 0.
  Show(0);
}

void SimpleSegmentIndicator::SetValue(std::int32_t value, std::int32_t max) {
  const int shown = ShownSegments(value, max, _segmentCount);
  if (shown != _currentValue) Show(shown);
}

void SimpleSegmentIndicator::Show(int shown) {
  // With 4 segments and shown = 2, segments 0 and 1 become active, 2 and 3 inactive.
  for (int i = 0; i < _segmentCount; ++i) {
    if (Platform::GameObject* segment = segments[static_cast<std::size_t>(i)].Get()) segment->SetActive(i < shown);
  }
  _currentValue = shown;
}

}  // namespace Lumora::Indicator
