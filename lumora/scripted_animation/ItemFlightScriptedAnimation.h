#pragma once

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// The common ground of the item flight curves: the animated visual and the
// pose it starts from. Each curve flies from that pose to rest (the local
// origin) in its own way; a destroyed target is left alone.
class ItemFlightScriptedAnimation : public IScriptedAnimation {
 protected:
  // initialRotation is the identity for curves that do not turn the item.
  ItemFlightScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                              Platform::Quaternion initialRotation = Platform::Math::Identity)
      : _targetTransform(targetTransform), _initialPosition(initialPosition), _initialRotation(initialRotation) {}

  // The target, or nullptr once it has been destroyed; then a frame does nothing.
  Platform::Transform* liveTarget() const { return _targetTransform.Get(); }
  const Platform::Vector3& initialPosition() const { return _initialPosition; }
  const Platform::Quaternion& initialRotation() const { return _initialRotation; }

 private:
  Platform::Ref<Platform::Transform> _targetTransform;  // the animated visual
  Platform::Vector3 _initialPosition;                   // start, as a local position of the target
  Platform::Quaternion _initialRotation;                // start local rotation
};

}  // namespace Lumora::ScriptedAnimation
