#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A throw in a high arc: up four units along world up (seen in the target's
// frame when constructed), then down to rest. The scale is not touched.
class ThrowAwayScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  ThrowAwayScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                             Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Quaternion _additionalRotation;  // a half turn about the vertical axis
  Platform::Vector3 _middlePosition1;        // 0.6 i + 4 up, fixed at construction
  Platform::Vector3 _middlePosition2;        // 0.4 i + 4 up, fixed at construction
};

}  // namespace Lumora::ScriptedAnimation
