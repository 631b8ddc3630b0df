#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
// After every other LateUpdate, so the camera sees the target's final pose of the frame.
constexpr int kAfterEverything = 10000;
const ComponentRegistration<Camera> registration("Camera", kAfterEverything);
}  // namespace

void Camera::Describe(ComponentFields<Camera>& fields) {
  fields.Field("fieldOfView", &Camera::fieldOfView)
      .Field("near", &Camera::nearPlane)
      .Field("far", &Camera::farPlane)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("target", &Camera::target)
      .Field("offset", &Camera::offset);
}

void Camera::LateUpdate() {
  if (!target) return;
  const Vector3 focus = target->position();
  transform().SetPositionAndRotation(focus + offset, Math::LookRotation(-offset));
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(Matrix4{1.0f}, -t.position());
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * Math::Deg2Rad;
  const float nearZ = std::max(nearPlane, 1e-4f);
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearZ, farZ);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint, Vector2 screenSize) const {
  const Vector4 view = ViewMatrix() * Vector4(worldPoint, 1.0f);
  if (view.z <= 0.0f) return {0.0f, 0.0f, view.z};
  const Vector4 clip = ProjectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * view;
  const Vector2 ndc = Vector2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y, view.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint, Vector2 screenSize) const {
  const float width = std::max(screenSize.x, 1.0f);
  const float height = std::max(screenSize.y, 1.0f);
  const Vector2 ndc{2.0f * screenPoint.x / width - 1.0f, 1.0f - 2.0f * screenPoint.y / height};
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f) * Math::Deg2Rad;
  const float halfHeight = screenPoint.z * std::tan(0.5f * fov);
  const Vector3 view{ndc.x * halfHeight * width / height, ndc.y * halfHeight, screenPoint.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

}  // namespace Platform
