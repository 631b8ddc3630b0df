#include "app/autoplay/FloorAxes.h"

#include <cmath>

#include "platform/render/CameraView.h"

namespace App::Autoplay {

using Platform::Vector2;
using Platform::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

FloorAxes FromUp(Vector3 up) {
  FloorAxes axes;
  axes.up = glm::normalize(up);
  axes.right = glm::cross(Platform::Math::Up, axes.up);
  return axes;
}

}  // namespace

FloorAxes FloorAxes::FromView(const Platform::CameraView& view) {
  const Platform::Matrix4 cameraToWorld = glm::inverse(view.view);
  const Vector3 forward(cameraToWorld[2]);
  const Vector3 cameraUp(cameraToWorld[1]);
  // Forward and up flatten onto the same heading for every pitch from level
  // to straight down; their sum never flattens to nothing.
  const Vector3 up = Flat(forward + cameraUp);
  if (glm::length(up) < 1e-4f) return FloorAxes{};
  return FromUp(up);
}

FloorAxes FloorAxes::FromHeading(float yawDegrees) {
  const float yaw = yawDegrees * Platform::Math::Deg2Rad;
  return FromUp({std::sin(yaw), 0.0f, std::cos(yaw)});
}

Vector2 FloorAxes::JoystickToward(Vector3 direction) const {
  const Vector2 stick{glm::dot(direction, right), glm::dot(direction, up)};
  const float length = glm::length(stick);
  return length > 1e-5f ? stick / length : Vector2{0.0f};
}

}  // namespace App::Autoplay
