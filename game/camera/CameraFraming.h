#pragma once

#include <span>

#include "platform/math/Math.h"
#include "platform/physics/Shape.h"

namespace Platform {
class Camera;
}

namespace GAME::Camera {

// Where a camera may aim so that the part of the screen its view is centred
// on (the camera's framedArea) shows its ground and what must stay in sight.
// The view moves by its aim alone: rotation and field of view stay as they
// are. Works on a flat ground (a box with its second axis up) and the lines
// across it, so a view turned with the ground frames it exactly.
class CameraFraming {
 public:
  static constexpr float kBand = 0.5f;         // [units] of what lies beyond the ground's edges a view may show
  static constexpr float kKeepHeight = 3.0f;   // [units] kept in sight above a kept point: a character, its stack
  static constexpr float kKeepRadius = 1.2f;   // [units] around it, with room for the follow's lag

  // screenSize [px] of the screen the camera is shown on.
  CameraFraming(const Platform::Camera& camera, Platform::Vector2 screenSize);

  // aim [camera position] moved along the ground the least so that the view
  // shows no more than kBand beyond the ground where the ground is larger
  // than the view (where it is smaller, the ground sits centred across and
  // its near edge at the bottom); then moved, if need be, so that every keep
  // point stands inside the view. Where not all of them fit, the first ones win.
  Platform::Vector3 Frame(Platform::Vector3 aim, const Platform::Box& ground,
                          std::span<const Platform::Vector3> keep) const;

 private:
  const Platform::Camera& _camera;
  Platform::Vector2 _screen;
};

}  // namespace GAME::Camera
