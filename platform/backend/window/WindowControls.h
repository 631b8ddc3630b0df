#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/input/Key.h"
#include "platform/math/Math.h"
#include "platform/services/Haptics.h"

namespace Platform {

class Input;

// The window's live controls, turned into the game's input: keys that go
// down and up, and one joystick direction from (first that applies) a mouse
// or touch drag, the gamepad's left stick, or WASD / the arrow keys.
//
// Directions are in screen terms: (0, 1) is up the screen, (1, 0) right.
// A drag is the floating on-screen joystick: its base is where the press
// began, and the direction is the drag vector over the joystick radius,
// clamped to length 1.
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
  // windowSize in window pixels; pointerCaptured: the overlay is using the
  // mouse, so a press there starts no drag.
  void HandleEvent(const SDL_Event& event, Vector2 windowSize, bool pointerCaptured);
  // Releases held keys and ends a drag (the window lost focus).
  void ReleaseAll();

  // Hands this frame's key events and the joystick direction to input.
  void Feed(Input& input);
  std::optional<DragJoystick> dragJoystick() const;
  // Rumbles the open gamepad, if any.
  void Rumble(HapticPulse pulse);

 private:
  void OpenGamepad(int deviceIndex);
  void CloseGamepad(SDL_JoystickID instance);
  void BeginDrag(Vector2 at, Vector2 windowSize, std::optional<SDL_FingerID> finger);
  Vector2 DragDirection() const;
  Vector2 GamepadDirection() const;
  Vector2 KeyboardDirection() const;

  std::vector<std::pair<Key, bool>> _keyEvents;  // key, went down; in order
  bool _dragging = false;
  std::optional<SDL_FingerID> _dragFinger;  // empty: the mouse drags
  Vector2 _dragStart{0.0f};
  Vector2 _dragNow{0.0f};
  float _dragRadius = 80.0f;  // [window px]
  SDL_GameController* _gamepad = nullptr;
  SDL_JoystickID _gamepadInstance = -1;
};

}  // namespace Platform
