#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Platform {

// The on-screen joystick as a scene control: its direction comes from the
// world's input (script, keyboard, drag or gamepad).
class Joystick : public Component {
 public:
  // Components in −1 … 1; zero at rest.
  Vector2 Direction() const;
};

}  // namespace Platform
