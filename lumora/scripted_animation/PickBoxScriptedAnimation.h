#pragma once

#include "lumora/scripted_animation/ItemFlightScriptedAnimation.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Lumora::ScriptedAnimation {

// A hop: the item rises to an apex h above the midpoint of its way (world up,
// followed as the target turns or scales), stretching, then drops to rest
// squashing, and settles. The rotation blends to the identity over the flight.
class PickBoxScriptedAnimation : public ItemFlightScriptedAnimation {
 public:
  PickBoxScriptedAnimation(Platform::Transform& targetTransform, Platform::Vector3 initialPosition,
                           Platform::Quaternion initialRotation, float height);

  void AnimateFrame(float t) override;

 private:
  float _height;  // [units] of the apex above the midpoint, along world up
};

}  // namespace Lumora::ScriptedAnimation
