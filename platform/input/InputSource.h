#pragma once

namespace Platform {

class Input;

// Feeds the input of each frame: a script in headless runs, the window's
// keyboard, mouse, touch and gamepad otherwise.
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called at the start of the frame that shows game time `time` [s]; presses,
  // releases and joystick changes go to input.
  virtual void Poll(double time, Input& input) = 0;
};

}  // namespace Platform
