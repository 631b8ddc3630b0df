#pragma once

#include "platform/math/Color.h"
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Shape.h"

namespace Platform {

// What a camera shows on a screen of one size: its matrices, its background,
// and where world points land on that screen. A plain value, valid for the
// frame it was made for.
struct CameraView {
  Matrix4 view{1.0f};        // world to camera space (left-handed, +z in front)
  Matrix4 projection{1.0f};  // camera to clip space, depth −1 … 1
  Vector2 screenSize{1.0f};  // [px] of the screen the projection was made for
  Color background{0.2f, 0.2f, 0.2f, 1.0f};
  // Grounds of other floors: nothing over them (at any height) is drawn, nor
  // within kOffStageMargin of their edges, where their walls and signs stand.
  std::vector<Box> offStage;
  static constexpr float kOffStageMargin = 3.0f;  // [units]

  Matrix4 ViewProjection() const { return projection * view; }
  // Pixels from the top left of the screen, and in z the distance in front of
  // the camera [units]; z ≤ 0 means behind it (x, y meaningless).
  Vector3 WorldToScreenPoint(Vector3 worldPoint) const;
  // Whether a thing at that point is drawn: false over an off-stage ground.
  bool Shows(Vector3 worldPoint) const;
};

}  // namespace Platform
