#pragma once

#include "platform/math/Math.h"

namespace Platform::ScreenJoystick {

// How the window's controls become a joystick direction in screen terms:
// (0, 1) is up the screen, (1, 0) right; lengths never exceed 1.

// A drag from start to now in window pixels (y grows downwards) over the
// joystick radius [px, > 0], clamped to length 1.
Vector2 FromDrag(Vector2 start, Vector2 now, float radius);
// A gamepad stick (y up, each axis −1 … 1): zero inside the radial dead zone
// [0 … 1), beyond it rescaled so the remaining travel spans 0 … 1.
Vector2 FromStick(Vector2 stick, float deadZone);
// Held direction keys; opposite keys cancel, diagonals have length 1.
Vector2 FromKeys(bool up, bool down, bool left, bool right);

}  // namespace Platform::ScreenJoystick
