#pragma once

#include "platform/math/Math.h"

namespace Platform {
struct CameraView;
}

namespace App::Autoplay {

// The floor as the screen shows it: which way on the floor goes up the
// screen and which way right. A player pushes the joystick towards where
// they want to go on the screen, so these two directions turn a wish on the
// floor into a joystick direction.
struct FloorAxes {
  Platform::Vector3 right{1.0f, 0.0f, 0.0f};  // horizontal, unit
  Platform::Vector3 up{0.0f, 0.0f, 1.0f};     // horizontal, unit: away from the viewer

  // The axes of a camera's view: its facing flattened onto the floor (a
  // camera looking straight down uses its up instead, so it never vanishes).
  static FloorAxes FromView(const Platform::CameraView& view);
  // The axes of a view along the compass heading [degrees, 0 = +z, 90 = +x].
  static FloorAxes FromHeading(float yawDegrees);

  // The joystick direction (unit length, or zero) that walks along the
  // horizontal part of direction as seen on the screen.
  Platform::Vector2 JoystickToward(Platform::Vector3 direction) const;
};

}  // namespace App::Autoplay
