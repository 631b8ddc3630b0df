/*
 * Supplies the live direction for CreativeJoystickAdapter straight from the world's input, read
 * afresh on each call, so no state is kept here.
 */
#include "lumora/creative_tracker/InputJoystickAdapter.h"

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::CreativeTracker {

namespace {
const Platform::ComponentRegistration<InputJoystickAdapter, CreativeJoystickAdapter> registration("InputJoystickAdapter");
}

Platform::Vector2 InputJoystickAdapter::GetRealDirection() { return GetWorld().GetInput().JoystickDirection(); }

}  // namespace Lumora::CreativeTracker
