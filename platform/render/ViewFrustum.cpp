#include "platform/render/ViewFrustum.h"

namespace Platform {

ViewFrustum::ViewFrustum(const CameraView& view)
    : _viewProjection(view.ViewProjection()), _pixelsPerUnitAtOne(view.projection[1][1] * 0.5f * view.screenSize.y) {
  // A point is in clip space when −w ≤ x, y, z ≤ w: each bound is a row of the
  // matrix plus or minus the last row (depth runs −1 … 1 here).
  const Matrix4 rows = glm::transpose(_viewProjection);
  for (int axis = 0; axis < 3; ++axis) {
    _planes[2 * axis] = rows[3] + rows[axis];
    _planes[2 * axis + 1] = rows[3] - rows[axis];
  }
}

bool ViewFrustum::MayShow(const Bounds& box) const {
  for (const Vector4& plane : _planes) {
    // The corner farthest along the plane's normal: if even it is outside, all are.
    const Vector3 farthest{plane.x >= 0.0f ? box.max.x : box.min.x, plane.y >= 0.0f ? box.max.y : box.min.y,
                           plane.z >= 0.0f ? box.max.z : box.min.z};
    if (glm::dot(Vector3(plane), farthest) + plane.w < 0.0f) return false;
  }
  return true;
}

float ViewFrustum::ScreenRadius(Vector3 center, float radius) const {
  const float w = (_viewProjection * Vector4(center, 1.0f)).w;
  // An orthographic view keeps w at 1 everywhere; a perspective one shrinks things with distance.
  if (w <= 1e-6f) return 0.0f;
  return radius * _pixelsPerUnitAtOne / w;
}

}  // namespace Platform
