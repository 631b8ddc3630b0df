/*
 * Projects world points to pixels through the view and then the projection matrix, and tests
 * points against the off-stage grounds.
 */
#include "platform/render/CameraView.h"

#include <cmath>

namespace Platform {

Vector3 CameraView::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector4 inCamera = view * Vector4(worldPoint, 1.0f);
  // Returning before the divide matters because a perspective projection has clip.w = 0 in the
  // camera's own plane.
  if (inCamera.z <= 0.0f) return {0.0f, 0.0f, inCamera.z};
  const Vector4 clip = projection * inCamera;
  const Vector2 ndc = Vector2(clip) / clip.w;
  // NDC y points up but pixels count down, so ndc.y = 1 gives row 0.
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, inCamera.z};
}

bool CameraView::Shows(Vector3 worldPoint) const {
  for (const Box& ground : offStage) {
    const Vector3 from = worldPoint - ground.center;
    // Over it: inside its footprint, whatever the height.
    if (std::abs(glm::dot(from, ground.axes[0])) <= ground.halfExtents.x + kOffStageMargin &&
        std::abs(glm::dot(from, ground.axes[2])) <= ground.halfExtents.z + kOffStageMargin) {
      return false;
    }
  }
  return true;
}

}  // namespace Platform
