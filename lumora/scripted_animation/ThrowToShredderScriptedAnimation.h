#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A throw into a shredder: the arc of ThrowAwayScriptedAnimation, shrinking
// to half size, tumbling to a random final rotation. The target must be
// attached to a world (its random numbers pick the rotation).
class ThrowToShredderScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  ThrowToShredderScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                                   Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Vector3 _middlePosition1;   // 0.6 i + 4 up, fixed at construction
  Platform::Vector3 _middlePosition2;   // 0.4 i + 4 up, fixed at construction
  Platform::Quaternion _finalRotation;  // random whole-degree x and y, from the world's seeded random numbers
  Platform::Vector3 _initialScale;      // the target's local scale at construction
};

}  // namespace Lumora::ScriptedAnimation
