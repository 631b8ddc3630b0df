#pragma once

#include "platform/core/Component.h"

namespace Platform {

// Base of the sphere, box and capsule colliders.
class Collider : public Component {
 public:
  bool isTrigger = false;
};

}  // namespace Platform
