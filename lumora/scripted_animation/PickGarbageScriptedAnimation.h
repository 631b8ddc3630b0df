#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// Trash flung high (y = 4) and dropped to rest, shrinking to three quarters
// of its normal scale; it turns towards a half turn about the vertical axis.
class PickGarbageScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  PickGarbageScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                               Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Quaternion _additionalRotation;  // a half turn about the vertical axis
};

}  // namespace Lumora::ScriptedAnimation
