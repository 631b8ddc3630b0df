#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A straight pull to rest, done by t = 0.8, with the hop's squash and
// stretch. The rotation blends to the identity.
class PickByMagnetScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  PickByMagnetScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                                Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;
};

}  // namespace Lumora::ScriptedAnimation
