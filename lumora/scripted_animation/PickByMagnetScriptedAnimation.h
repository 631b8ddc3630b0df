#pragma once

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A straight pull to rest, done by t = 0.8, with the hop's squash and
// stretch. The rotation blends to the identity.
class PickByMagnetScriptedAnimation : public IScriptedAnimation {
 public:
  PickByMagnetScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                                Platform::Quaternion initialRotation);

  void AnimateFrame(float t) override;

 private:
  Platform::Ref<Platform::Transform> _targetTransform;  // the animated visual; a destroyed target is left alone
  Platform::Vector3 _initialPosition;                   // start, as a local position of the target
  Platform::Quaternion _initialRotation;                // start local rotation
};

}  // namespace Lumora::ScriptedAnimation
