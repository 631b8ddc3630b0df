#pragma once

#include <bitset>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/Key.h"
#include "platform/math/Math.h"

namespace Platform {

// The input of the current frame: keys that went down, keys held, the
// joystick direction (a 2D vector, each component in −1 … 1), the screen
// buttons pressed (by their object's name: a tap, a click or a script), the
// sliders dragged and the sliders let go of.
class Input {
 public:
  bool GetKeyDown(Key key) const { return _down.test(Index(key)); }
  bool GetKey(Key key) const { return _held.test(Index(key)); }
  Vector2 JoystickDirection() const { return _joystick; }
  // True in the frame a screen button of that object name was pressed.
  bool ButtonPressed(const std::string& objectName) const;
  // Where a drag put the slider(s) of that object name in this frame, as a
  // share of their range (0 … 1); empty when none was dragged.
  std::optional<float> SliderDragged(const std::string& objectName) const;
  // True in the frame the pointer that dragged the slider(s) of that object
  // name was lifted (a drag may go on over several frames without moving).
  bool SliderReleased(const std::string& objectName) const;

  // Where the input comes from; none keeps whatever was set directly.
  void SetSource(std::unique_ptr<InputSource> source) { _source = std::move(source); }

  // ---- Fed by sources (and tests) ------------------------------------------
  // The key goes down in this frame and stays held until released.
  void PressKey(Key key);
  void ReleaseKey(Key key) { _held.reset(Index(key)); }
  // Components beyond −1 … 1 are clamped.
  void SetJoystick(Vector2 direction);
  // Presses the screen button(s) on objects of that name in this frame.
  void PressButton(std::string objectName) { _buttons.push_back(std::move(objectName)); }
  // Drags the slider(s) on objects of that name to share (clamped to 0 … 1)
  // of their range in this frame; the last drag of a frame counts.
  void DragSlider(std::string objectName, float share);
  // Ends the drag of the slider(s) on objects of that name in this frame.
  void ReleaseSlider(std::string objectName) { _releasedSliders.push_back(std::move(objectName)); }

  // Called by the world at the start of every frame.
  void BeginFrame(double time);

 private:
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  std::bitset<kKeyCount> _down;
  std::bitset<kKeyCount> _held;
  Vector2 _joystick{0.0f};
  std::vector<std::string> _buttons;  // pressed this frame
  std::vector<std::pair<std::string, float>> _sliders;  // dragged this frame: name, share
  std::vector<std::string> _releasedSliders;             // let go of this frame
  std::unique_ptr<InputSource> _source;
};

}  // namespace Platform
