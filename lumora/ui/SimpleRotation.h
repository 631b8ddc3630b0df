#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Lumora::SimpleAnimation {

// Spins its object at a constant rate about an axis of its own.
class SimpleRotation : public Platform::Component {
 public:
  float speed = 0.0f;                      // [degrees per second]
  Platform::Vector3 axis{1.0f, 0.0f, 0.0f};  // in the object's own coordinates

  void Update() override;

  static void Describe(Platform::ComponentFields<SimpleRotation>& fields);
};

}  // namespace Lumora::SimpleAnimation
