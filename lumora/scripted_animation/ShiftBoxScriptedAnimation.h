#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// Settling down a stack after the item below was taken: the item waits
// stretched at half its old offset, pops back to the start just after t = 0.3,
// slides to half by t = 0.6 and to rest by t = 0.8, then unsquashes. The
// rotation is not touched.
class ShiftBoxScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  ShiftBoxScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition);

  void AnimateFrame(float t) override;
};

}  // namespace Lumora::ScriptedAnimation
