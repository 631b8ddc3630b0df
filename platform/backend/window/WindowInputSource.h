#pragma once

#include "platform/input/InputSource.h"

namespace Platform {

class WindowControls;

// The input source of a window: each frame takes the key events and the
// joystick direction of the window's live controls. The controls must
// outlive every Poll; the window removes this source before it closes.
class WindowInputSource : public InputSource {
 public:
  explicit WindowInputSource(WindowControls& controls) : _controls(controls) {}
  void Poll(double time, Input& input) override;

 private:
  WindowControls& _controls;
};

}  // namespace Platform
