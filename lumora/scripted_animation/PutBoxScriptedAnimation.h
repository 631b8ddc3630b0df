#pragma once

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A put-down: up to a fixed apex one unit above the start, halfway in, then
// down to rest, with the hop's squash and stretch. The rotation blends to the identity.
class PutBoxScriptedAnimation : public IScriptedAnimation {
 public:
  PutBoxScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                          Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Ref<Platform::Transform> _targetTransform;  // the animated visual; a destroyed target is left alone
  Platform::Vector3 _initialPosition;                   // start, as a local position of the target
  Platform::Quaternion _initialRotation;                // start local rotation
};

}  // namespace Lumora::ScriptedAnimation
