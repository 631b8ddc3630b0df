/*
 * Holds one frame's input, fed by a source or by direct calls. BeginFrame drops the previous
 * frame's events; held keys and the joystick carry over until changed.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>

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

std::optional<float> Input::SliderDragged(const std::string& objectName) const {
  // Searched from the back so the last drag wins: 0.2 then 0.7 gives 0.7.
  for (auto it = _sliders.rbegin(); it != _sliders.rend(); ++it) {
    if (it->first == objectName) return it->second;
  }
  return std::nullopt;
}

bool Input::SliderReleased(const std::string& objectName) const {
  return std::find(_releasedSliders.begin(), _releasedSliders.end(), objectName) != _releasedSliders.end();
}

void Input::DragSlider(std::string objectName, float share) {
  // NaN would pass through clamp, so a non-finite share, infinity included, becomes 0.
  _sliders.emplace_back(std::move(objectName), std::isfinite(share) ? std::clamp(share, 0.0f, 1.0f) : 0.0f);
}

void Input::BeginFrame(double time) {
  _down.reset();
  _buttons.clear();
  _sliders.clear();
  _releasedSliders.clear();
  // Polled after the clearing, which would otherwise erase the new events.
  if (_source) _source->Poll(time, *this);
}

}  // namespace Platform
