#pragma once

#include "lumora/creative_tracker/CreativeJoystickAdapter.h"

namespace Lumora::CreativeTracker {

// The platform's joystick (script, keyboard, drag or gamepad) as the live
// direction of a recording.
class InputJoystickAdapter : public CreativeJoystickAdapter {
 public:
  Platform::Vector2 GetRealDirection() override;
};

}  // namespace Lumora::CreativeTracker
