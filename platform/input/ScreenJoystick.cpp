/*
 * Turns drags, gamepad sticks and held keys into directions no longer than 1, using stateless
 * functions.
 */
#include "platform/input/ScreenJoystick.h"

#include <algorithm>

namespace Platform::ScreenJoystick {

namespace {
Vector2 ClampLength(Vector2 v) {
  const float length = glm::length(v);
  return length > 1.0f ? v / length : v;
}
}  // namespace

Vector2 FromDrag(Vector2 start, Vector2 now, float radius) {
  // The floor on radius keeps a zero radius from dividing by zero.
  const Vector2 drag = (now - start) / std::max(radius, 1e-3f);
  return ClampLength({drag.x, -drag.y});
}

Vector2 FromStick(Vector2 stick, float deadZone) {
  const float length = glm::length(stick);
  if (length <= deadZone || length <= 0.0f) return Vector2(0.0f);
  // With a dead zone of 0.2, length 0.6 gives 0.4 / 0.8 = 0.5; the cap covers diagonals, whose raw
  // length can reach 1.41.
  const float scaled = std::min((length - deadZone) / (1.0f - deadZone), 1.0f);
  return stick / length * scaled;
}

Vector2 FromKeys(bool up, bool down, bool left, bool right) {
  const auto axis = [](bool positive, bool negative) { return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f); };
  return ClampLength({axis(right, left), axis(up, down)});
}

}  // namespace Platform::ScreenJoystick
