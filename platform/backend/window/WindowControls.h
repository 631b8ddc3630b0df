#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/input/Key.h"
#include "platform/math/Math.h"
#include "platform/services/Haptics.h"
#include "platform/ui/ScreenRect.h"

namespace Platform {

class Input;
class ScreenLayout;

// The window's live controls, turned into the game's input: keys that go
// down and up, and one joystick direction from (first that applies) a mouse
// or touch drag, the gamepad's left stick, or WASD / the arrow keys.
//
// Directions are in screen terms: (0, 1) is up the screen, (1, 0) right.
// A drag is the floating on-screen joystick: its base is where the press
// began, and the direction is the drag vector over the joystick radius,
// clamped to length 1.
//
// A press on a screen control (as the overlay last laid it out) is not a
// drag: a button or toggle is pressed when the press is let go over it, as
// Input::PressButton with its object's name, the way a script presses it; an
// interactable slider follows the drag (Input::DragSlider) until it is let go
// of (Input::ReleaseSlider), wherever that happens. A second finger
// may work a control while the first one steers.
class WindowControls {
 public:
  // The drag joystick as drawn, in window pixels.
  struct DragJoystick {
    Vector2 base;   // where the drag started
    Vector2 knob;   // base + direction × radius (y down)
    float radius;
  };

  WindowControls();
  ~WindowControls();
  WindowControls(const WindowControls&) = delete;
  WindowControls& operator=(const WindowControls&) = delete;

  // Call once per frame before the frame's events: drops key events that no
  // input source took (a scripted input replaces the live controls).
  void BeginEvents();
  // windowSize in window points; layout: the screen as last drawn.
  void HandleEvent(const SDL_Event& event, Vector2 windowSize, const ScreenLayout& layout);
  // Releases held keys and ends a drag (the window lost focus).
  void ReleaseAll();

  // Hands this frame's key events and the joystick direction to input.
  void Feed(Input& input);
  std::optional<DragJoystick> dragJoystick() const;
  // The object name of the button or toggle held down now; empty for none.
  const std::string& heldControl() const;
  // Rumbles the open gamepad, if any.
  void Rumble(HapticPulse pulse);

 private:
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(SDL_JoystickID instance);
  // A pointer (the mouse, or a finger) went down, moved or went up at a point [window points].
  void PointerDown(Vector2 at, Vector2 windowSize, std::optional<SDL_FingerID> finger, const ScreenLayout& layout);
  void PointerMoved(Vector2 at, std::optional<SDL_FingerID> finger);
  void PointerUp(Vector2 at, std::optional<SDL_FingerID> finger);
  void DragSliderTo(Vector2 at);
  Vector2 DragDirection() const;
  Vector2 GamepadDirection() const;
  Vector2 KeyboardDirection() const;

  // A pointer that went down on a screen control, until it goes up.
  struct ControlPress {
    std::optional<SDL_FingerID> finger;  // empty: the mouse
    std::string object;
    ScreenRect rect;   // the control with its caption: letting go here presses it
    ScreenRect track;  // a slider's track, empty for buttons and toggles
    bool interactable = false;
  };

  std::vector<std::pair<Key, bool>> _keyEvents;  // key, went down; in order
  std::optional<ControlPress> _control;
  std::vector<std::string> _presses;                     // buttons let go over, for the next Feed
  std::optional<std::pair<std::string, float>> _slider;  // the last slider drag, for the next Feed
  std::vector<std::string> _sliderReleases;              // sliders let go of, for the next Feed
  bool _dragging = false;
  std::optional<SDL_FingerID> _dragFinger;  // empty: the mouse drags
  Vector2 _dragStart{0.0f};
  Vector2 _dragNow{0.0f};
  float _dragRadius = 80.0f;  // [window points]
  SDL_GameController* _gamepad = nullptr;
  SDL_JoystickID _gamepadInstance = -1;
};

}  // namespace Platform
