/*
 * Projects a world point to pixels by way of camera space, returning early for points not in
 * front, before the divide by w.
 */
#include "platform/render/CameraView.h"

namespace Platform {

Vector3 CameraView::WorldToScreenPoint(Vector3 worldPoint) const {
  const Vector4 inCamera = view * Vector4(worldPoint, 1.0f);
  if (inCamera.z <= 0.0f) return {0.0f, 0.0f, inCamera.z};
  const Vector4 clip = projection * inCamera;
  const Vector2 ndc = Vector2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, inCamera.z};
}

}  // namespace Platform
