/*
 * Supplies the hop animation that AnimatedSegmentIndicator plays when a segment comes into view.
 */
#include "lumora/indicator/PopSegmentIndicator.h"

#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Indicator {

namespace {
const Platform::ComponentRegistration<PopSegmentIndicator> registration("PopSegmentIndicator");
}

void PopSegmentIndicator::Describe(Platform::ComponentFields<PopSegmentIndicator>& fields) {
  DescribeSegments(fields);
  fields.Field("popHeight", &PopSegmentIndicator::popHeight);
}

std::shared_ptr<ScriptedAnimation::PickBoxScriptedAnimation> PopSegmentIndicator::GetEnterAnimation(
    Platform::Transform& targetTransform, int /*segmentIndex*/) {
  // The base class asks for this once per segment in Awake and replays the result, so popHeight
  // must be set before then. The zero position and identity rotation match a node resting at its
  // parent's origin.
  return std::make_shared<ScriptedAnimation::PickBoxScriptedAnimation>(targetTransform, Platform::Vector3{0.0f},
                                                                       Platform::Math::Identity, popHeight);
}

}  // namespace Lumora::Indicator
