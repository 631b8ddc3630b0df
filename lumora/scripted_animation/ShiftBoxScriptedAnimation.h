#pragma once

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// Settling down a stack after the item below was taken: the item waits
// stretched at half its old offset, pops back to the start just after t = 0.3,
// slides to half by t = 0.6 and to rest by t = 0.8, then unsquashes. The
// rotation is not touched.
class ShiftBoxScriptedAnimation : public IScriptedAnimation {
 public:
  ShiftBoxScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition);

  void AnimateFrame(float t) override;

 private:
  Platform::Ref<Platform::Transform> _targetTransform;  // the animated visual; a destroyed target is left alone
  Platform::Vector3 _initialPosition;                   // start, as a local position of the target
};

}  // namespace Lumora::ScriptedAnimation
