#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// The view the window draws: a perspective camera looking along its object's
// forward (+z), +x to the right of the screen and +y up. With a target it
// follows at a fixed offset: after every other LateUpdate it stands at
// target + offset and looks at the target.
class Camera : public Component {
 public:
  float fieldOfView = 50.0f;  // [degrees, 1 … 179] vertical
  float nearPlane = 0.3f;     // [units, > 0] "near"
  float farPlane = 300.0f;    // [units, > nearPlane] "far"
  Color backgroundColor{0.53f, 0.72f, 0.86f, 1.0f};
  Ref<Transform> target;      // followed when set
  Vector3 offset{0.0f, 10.0f, -10.0f};  // [units] from the target to the camera, world axes

  void LateUpdate() override;

  // World to camera space (left-handed: +z in front of the camera).
  Matrix4 ViewMatrix() const;
  // Camera space to clip space for a screen of that width / height, depth −1 … 1.
  Matrix4 ProjectionMatrix(float aspect) const;
  // Pixels from the top left of a screen of that size, and in z the distance
  // in front of the camera [units]; z ≤ 0 means behind it (x, y meaningless).
  Vector3 WorldToScreenPoint(Vector3 worldPoint, Vector2 screenSize) const;
  // The inverse: the world point at screenPoint.z units in front of the camera
  // under that pixel; a distance of 0 gives the camera's own position.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint, Vector2 screenSize) const;

  static void Describe(ComponentFields<Camera>& fields);
};

}  // namespace Platform
