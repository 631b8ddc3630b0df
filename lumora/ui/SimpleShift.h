#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Lumora::SimpleAnimation {

// Slides its object at a constant rate along an axis of its own (with a
// SimpleRotation on the same object it drives in a circle).
class SimpleShift : public Platform::Component {
 public:
  float speed = 0.0f;                      // [units per second along axis]
  Platform::Vector3 axis{1.0f, 0.0f, 0.0f};  // in the object's own coordinates (rotation only)

  void Update() override;

  static void Describe(Platform::ComponentFields<SimpleShift>& fields);
};

}  // namespace Lumora::SimpleAnimation
