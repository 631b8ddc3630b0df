#pragma once

#include <memory>

#include "lumora/indicator/AnimatedSegmentIndicator.h"
#include "lumora/scripted_animation/PickBoxScriptedAnimation.h"

namespace Lumora::Indicator {

// A segment indicator whose segments hop into view in place: up by
// popHeight, stretching, then down to rest with a squash. Each segment's node
// rests at the origin of its parent (a slot object placed where it shows).
class PopSegmentIndicator : public AnimatedSegmentIndicator<ScriptedAnimation::PickBoxScriptedAnimation> {
 public:
  float popHeight = 0.5f;  // [units] of the hop

  static void Describe(Platform::ComponentFields<PopSegmentIndicator>& fields);

 protected:
  std::shared_ptr<ScriptedAnimation::PickBoxScriptedAnimation> GetEnterAnimation(Platform::Transform& targetTransform,
                                                                                 int segmentIndex) override;
};

}  // namespace Lumora::Indicator
