#pragma once

#include <span>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Shape.h"

namespace Platform {
class Camera;
}

namespace GAME::Camera {

// Where a camera may stand so that the part of the screen its view is centred
// on (the camera's framedArea) shows its ground, and the part the interface
// leaves free (its freeArea) shows what must stay in sight. The view moves by
// its position alone: rotation and field of view stay as they are. Works on a
// flat ground (a box with its second axis up) and a camera without roll, so a
// view turned with the ground frames it exactly.
class CameraFraming {
 public:
  static constexpr float kBand = 0.5f;  // [units] of what lies beyond the ground's edges a view may show

  // World points to keep inside the free part (the corners of what shows),
  // and how far [units, across and along the ground] the camera may still
  // stand from where they all do: a target the camera glides to comes into
  // sight as the glide goes.
  struct Kept {
    std::vector<Platform::Vector3> points;
    Platform::Vector2 slack{0.0f};
  };

  // screenSize [px] of the screen the camera is shown on.
  CameraFraming(const Platform::Camera& camera, Platform::Vector2 screenSize);

  // aim [camera position] moved along the ground the least so that the view
  // shows no more than kBand beyond the ground where the ground is larger
  // than the view (where it is smaller, the ground sits centred across and
  // its near edge at the bottom); then kept (Keep).
  Platform::Vector3 Frame(Platform::Vector3 aim, const Platform::Box& ground, std::span<const Kept> keep) const;
  // position moved level the least so that every kept set stands inside the
  // free part, give or take its slack. The first sets win: one that cannot be
  // met together with those before it comes as near as they allow; one larger
  // than the free part on its own is centred there.
  Platform::Vector3 Keep(Platform::Vector3 position, std::span<const Kept> keep) const;
  // [units, across and along the ground] how far position stands from where
  // every point shows inside the free part: 0 where they do.
  Platform::Vector2 Distance(Platform::Vector3 position, std::span<const Platform::Vector3> points) const;

 private:
  struct Sides;
  Sides FreeSides() const;

  const Platform::Camera& _camera;
  Platform::Vector2 _screen;
};

}  // namespace GAME::Camera
