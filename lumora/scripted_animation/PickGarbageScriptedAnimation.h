#pragma once

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// Trash flung high (y = 4) and dropped to rest, shrinking to three quarters
// of its normal scale; it turns towards a half turn about the vertical axis.
class PickGarbageScriptedAnimation : public IScriptedAnimation {
 public:
  PickGarbageScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                               Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Ref<Platform::Transform> _targetTransform;  // the animated visual; a destroyed target is left alone
  Platform::Vector3 _initialPosition;                   // start, as a local position of the target
  Platform::Quaternion _initialRotation;                // start local rotation
  Platform::Quaternion _additionalRotation;             // a half turn about the vertical axis
};

}  // namespace Lumora::ScriptedAnimation
