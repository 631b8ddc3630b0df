#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/physics/Shape.h"
#include <vector>

#include "platform/render/CameraView.h"
#include "platform/ui/ScreenRect.h"

namespace Platform {

// The view the window draws: a perspective camera looking along its object's
// forward (+z), +x to the right of the screen and +y up. With a target it
// follows at a fixed offset: after every other LateUpdate it stands at
// target + offset and looks at the target.
//
// The field of view is vertical on screens as wide as kReferenceAspect or
// wider. Narrower screens (4:3, portrait phones) widen it so that they still
// see the world width a reference screen sees: a scene framed for 16:9 stays
// whole at every window shape.
//
// The view is centred on framedArea, the part of the screen that the screen
// interface leaves free (the window sets it every frame): what the camera
// looks at lands in the middle of what the player can see, not under the
// interface. The field of view still spans the whole screen.
class Camera : public Component {
 public:
  static constexpr float kReferenceAspect = 16.0f / 9.0f;

  float fieldOfView = 50.0f;  // [degrees, 1 … 179] vertical at kReferenceAspect or wider
  float nearPlane = 0.3f;     // [units, > 0] "near"
  float farPlane = 300.0f;    // [units, > nearPlane] "far"
  Color backgroundColor{0.53f, 0.72f, 0.86f, 1.0f};
  Ref<Transform> target;      // followed when set
  Vector3 offset{0.0f, 10.0f, -10.0f};  // [units] from the target to the camera, world axes
  // Share (0 … 1 from the top left) of the screen the view is centred on.
  ScreenRect framedArea{Vector2(0.0f), Vector2(1.0f)};
  // Share of the screen the interface leaves free now; framedArea glides
  // after it. What the game keeps in sight stands inside it.
  ScreenRect freeArea{Vector2(0.0f), Vector2(1.0f)};
  // Grounds of the floors the player is not on (the game sets them): nothing
  // over them is drawn, so another floor never shows through this one.
  std::vector<Box> offStage;
  // What the player is asked to look at now (the game sets it), or none: the
  // screen interface lays its labels out first and reports where it shows.
  Ref<Transform> focus;

  void LateUpdate() override;

  // World to camera space (left-handed: +z in front of the camera).
  Matrix4 ViewMatrix() const;
  // Camera space to clip space for a screen of that width / height, depth −1 … 1.
  Matrix4 ProjectionMatrix(float aspect) const;
  // [NDC] where the middle of framedArea lies: the view's centre.
  Vector2 LensShift() const;
  // The vertical field of view [degrees] used on a screen of that width / height.
  float VerticalFieldOfView(float aspect) const;
  // The view on a screen of that size [px].
  CameraView ViewFor(Vector2 screenSize) const;
  // Pixels from the top left of a screen of that size, and in z the distance
  // in front of the camera [units]; z ≤ 0 means behind it (x, y meaningless).
  Vector3 WorldToScreenPoint(Vector3 worldPoint, Vector2 screenSize) const;
  // The inverse: the world point at screenPoint.z units in front of the camera
  // under that pixel; a distance of 0 gives the camera's own position.
  Vector3 ScreenToWorldPoint(Vector3 screenPoint, Vector2 screenSize) const;

  // A view for scenes without a camera: from above at 50°, from the side
  // yawDegrees (a camera there looks along that compass heading, 0 = +z,
  // 90 = +x), far enough back that the whole of bounds is on a screen of
  // that size.
  static CameraView Framing(const Bounds& bounds, Vector2 screenSize, float yawDegrees);

  static void Describe(ComponentFields<Camera>& fields);
};

}  // namespace Platform
