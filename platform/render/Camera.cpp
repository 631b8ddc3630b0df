/*
 * Computes the view and projection a frame is drawn with, and maps points between the screen and
 * the world. LateUpdate places the camera from its target; ViewFor then bundles the matrices for
 * one screen size. VerticalFov and LensShift feed both ProjectionMatrix and ScreenToWorldPoint, so
 * picking stays in step with the picture. Framing is separate: it builds a view from bounds alone,
 * without a camera component.
 */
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

constexpr float kWidestView = 170.0f;         // [degrees] vertical, however narrow the screen
constexpr float kFramingPitch = 50.0f;        // [degrees] below the horizon
constexpr float kFramingFieldOfView = 45.0f;  // [degrees]
constexpr float kFramingMinimumRadius = 4.0f;  // [units] a point or a tiny scene is framed as this big

// On screens narrower than the reference the vertical angle grows so that the same width stays
// visible. At half the reference aspect, 60 degrees becomes 2 * atan(2 * tan(30)), about 98.
float VerticalFov(float fieldOfView, float aspect) {
  const float reference = std::clamp(fieldOfView, 1.0f, 179.0f);
  if (aspect >= Camera::kReferenceAspect) return reference;
  // Keep the horizontal extent of the reference screen.
  const float halfTan = std::tan(0.5f * reference * Math::Deg2Rad) * Camera::kReferenceAspect / std::max(aspect, 1e-4f);
  return std::min(2.0f * std::atan(halfTan) * Math::Rad2Deg, kWidestView);
}

Matrix4 Perspective(float verticalDegrees, float aspect, float nearPlane, float farPlane) {
  // The projection divides by farZ - nearZ and by the aspect, so neither may reach zero.
  const float nearZ = std::max(nearPlane, 1e-4f);
  const float farZ = std::max(farPlane, nearZ * 1.001f);
  return glm::perspectiveLH_NO(verticalDegrees * Math::Deg2Rad, std::max(aspect, 1e-4f), nearZ, farZ);
}

// The inverse of the camera's pose: move the world by -position, then turn it back. The conjugate
// is the inverse only for a unit quaternion.
Matrix4 ViewOf(Vector3 position, Quaternion rotation) {
  return glm::mat4_cast(glm::conjugate(rotation)) * glm::translate(Matrix4{1.0f}, -position);
}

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
  // Looking along -offset from target + offset puts the target on the view axis.
  transform().SetPositionAndRotation(target->position() + offset, Math::LookRotation(-offset));
}

Matrix4 Camera::ViewMatrix() const { return ViewOf(transform().position(), transform().rotation()); }

float Camera::VerticalFieldOfView(float aspect) const { return VerticalFov(fieldOfView, aspect); }

// Turns the centre of framedArea, in screen fractions with y down, into a clip-space offset with y
// up. A centre of (0.5, 0.25) gives (0, 0.5), a quarter of the screen height upwards.
Vector2 Camera::LensShift() const {
  const Vector2 center = framedArea.center();
  return {2.0f * center.x - 1.0f, 1.0f - 2.0f * center.y};
}

Matrix4 Camera::ProjectionMatrix(float aspect) const {
  // Moving the picture in clip space keeps every line straight: a lens shifted off the axis.
  Matrix4 shift{1.0f};
  const Vector2 lens = LensShift();
  // Column 3 is multiplied by w, so after the perspective divide the offset is the same at every
  // depth.
  shift[3][0] = lens.x;
  shift[3][1] = lens.y;
  return shift * Perspective(VerticalFieldOfView(aspect), aspect, nearPlane, farPlane);
}

CameraView Camera::ViewFor(Vector2 screenSize) const {
  const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
  return {ViewMatrix(), ProjectionMatrix(aspect), screenSize, backgroundColor, offStage};
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint, Vector2 screenSize) const {
  return ViewFor(screenSize).WorldToScreenPoint(worldPoint);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint, Vector2 screenSize) const {
  const float width = std::max(screenSize.x, 1.0f);
  const float height = std::max(screenSize.y, 1.0f);
  // The lens shift was added last in the projection, so it is taken off first here.
  const Vector2 ndc = Vector2{2.0f * screenPoint.x / width - 1.0f, 1.0f - 2.0f * screenPoint.y / height} - LensShift();
  // screenPoint.z is the depth along the view axis, not the distance along the ray. With a 90
  // degree opening and depth 10, halfHeight is 10.
  const float halfHeight = screenPoint.z * std::tan(0.5f * VerticalFieldOfView(width / height) * Math::Deg2Rad);
  const Vector3 view{ndc.x * halfHeight * width / height, ndc.y * halfHeight, screenPoint.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * view;
}

CameraView Camera::Framing(const Bounds& bounds, Vector2 screenSize, float yawDegrees) {
  const float aspect = screenSize.x / std::max(screenSize.y, 1.0f);
  const float vertical = VerticalFov(kFramingFieldOfView, aspect);
  const float horizontalHalfTan = std::tan(0.5f * vertical * Math::Deg2Rad) * aspect;
  // The bounding sphere fits both the vertical and the horizontal opening.
  const float halfAngle = std::atan(std::min(std::tan(0.5f * vertical * Math::Deg2Rad), horizontalHalfTan));
  const Vector3 center = 0.5f * (bounds.min + bounds.max);
  const float radius = std::max(0.5f * glm::length(bounds.max - bounds.min), kFramingMinimumRadius);
  // At this distance the sphere just touches the edges of the narrower opening; dividing by the
  // tangent would cut it off. Radius 4 and a half angle of 22.5 degrees give about 10.5.
  const float distance = radius / std::sin(halfAngle);
  const Quaternion rotation = Math::Euler(kFramingPitch, yawDegrees, 0.0f);
  const Vector3 position = center - (rotation * Math::Forward) * distance;
  // Halfway between the eye and the sphere's front, which leaves depth precision for the scene;
  // the far plane lies one radius behind its back.
  const float nearPlane = std::max(0.05f, 0.5f * (distance - radius));
  return {ViewOf(position, rotation), Perspective(vertical, aspect, nearPlane, distance + 2.0f * radius), screenSize,
          Color{0.36f, 0.49f, 0.56f, 1.0f}, {}};
}

}  // namespace Platform
