#include "platform/input/Input.h"

#include <algorithm>

namespace Platform {

void Input::PressKey(Key key) {
  _down.set(Index(key));
  _held.set(Index(key));
}

void Input::SetJoystick(Vector2 direction) {
  _joystick = {std::clamp(direction.x, -1.0f, 1.0f), std::clamp(direction.y, -1.0f, 1.0f)};
}

bool Input::ButtonPressed(const std::string& objectName) const {
  return std::find(_buttons.begin(), _buttons.end(), objectName) != _buttons.end();
}

void Input::BeginFrame(double time) {
  _down.reset();
  _buttons.clear();
  if (_source) _source->Poll(time, *this);
}

}  // namespace Platform
