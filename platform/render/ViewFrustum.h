#pragma once

#include <array>

#include "platform/math/Math.h"
#include "platform/physics/Shape.h"
#include "platform/render/CameraView.h"

namespace Platform {

// What a camera view can show: the six planes bounding its clip space, and
// how large a thing at some point appears on its screen. The renderer asks
// it which objects to leave out and how finely to draw the rest. A plain
// value, valid for the view it was made from.
class ViewFrustum {
 public:
  explicit ViewFrustum(const CameraView& view);

  // Whether any of the box may be seen. Conservative: a box near a corner
  // of the frustum may be reported inside while it is just outside, never
  // the other way round.
  bool MayShow(const Bounds& box) const;
  // [px] the on-screen radius of a round thing of radius [units] centred at
  // center; 0 behind the camera.
  float ScreenRadius(Vector3 center, float radius) const;

 private:
  // Each plane as (normal, offset): a point p is inside when dot(normal, p) + offset ≥ 0.
  std::array<Vector4, 6> _planes;
  Matrix4 _viewProjection;
  float _pixelsPerUnitAtOne;  // [px] of one unit at clip w = 1 (one unit in front of a perspective camera)
};

}  // namespace Platform
