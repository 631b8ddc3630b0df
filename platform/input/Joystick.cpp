/*
 * Registers the component under its scene name and forwards direction queries to the world's
 * input, keeping no state here.
 */
#include "platform/input/Joystick.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Joystick> registration("Joystick");
}

Vector2 Joystick::Direction() const { return GetWorld().GetInput().JoystickDirection(); }

}  // namespace Platform
