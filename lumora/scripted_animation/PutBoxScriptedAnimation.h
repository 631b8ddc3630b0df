#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A put-down: up to a fixed apex one unit above the start, halfway in, then
// down to rest, with the hop's squash and stretch. The rotation blends to the identity.
class PutBoxScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  PutBoxScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                          Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;
};

}  // namespace Lumora::ScriptedAnimation
