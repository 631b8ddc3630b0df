/*
 * Implements rotation conversions and blends, along with helpers that move values and vectors
 * towards targets. The functions keep no state of their own; SmoothDamp carries its rate in the
 * caller's velocity, so the same variable must be passed on each step. Euler and EulerAngles
 * depend on one shared rotation order and have to change together.
 */
#include "platform/math/Math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform::Math {

Quaternion AngleAxis(float degrees, Vector3 axis) {
  const float length = glm::length(axis);
  if (length < 1e-12f) return Identity;
  return glm::angleAxis(degrees * Deg2Rad, axis / length);
}

Quaternion Euler(Vector3 degrees) {
  const Quaternion qx = glm::angleAxis(degrees.x * Deg2Rad, Right);
  const Quaternion qy = glm::angleAxis(degrees.y * Deg2Rad, Up);
  const Quaternion qz = glm::angleAxis(degrees.z * Deg2Rad, Forward);
  // The rightmost factor acts first, giving z, x, y. EulerAngles reads its matrix entries on that
  // assumption.
  return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; this snaps such results to 0. An
  // ordinary −30 becomes 330.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}
}  // namespace

Vector3 EulerAngles(Quaternion q) {
  // R = Ry · Rx · Rz; read the angles back from the matrix entries.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  // glm is column-major: m[column][row].
  const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
  // asin yields only −90 … 90, so angles may return in another form of the same rotation: (100, 0,
  // 0) comes back as (80, 180, 180).
  const float x = std::asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  // Beyond this limit, about 89.7 degrees of x, the atan2 arguments shrink with cos x towards zero
  // and no longer separate y from z.
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold the whole turn about the vertical into y.
    y = std::atan2(-m[0][2], m[0][0]);
  }
  return {Wrap360(x * Rad2Deg), Wrap360(y * Rad2Deg), Wrap360(z * Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const float forwardLength = glm::length(forward);
  if (forwardLength < 1e-6f) return Identity;
  const Vector3 f = forward / forwardLength;
  Vector3 right = glm::cross(up, f);
  if (glm::length(right) < 1e-6f) {
    // Looking straight along up: any right perpendicular to forward will do.
    right = glm::cross(std::abs(f.x) < 0.9f ? Right : Forward, f);
  }
  // The cross product's length is the sine of the angle between up and f, so it needs normalising;
  // quat_cast expects perpendicular unit columns.
  right = glm::normalize(right);
  const Vector3 trueUp = glm::cross(f, right);
  glm::mat3 basis(right, trueUp, f);
  return glm::normalize(glm::quat_cast(basis));
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  // b and −b are the same rotation; flipping the sign on a negative dot product picks the shorter
  // way.
  if (glm::dot(a, b) < 0.0f) b = -b;
  const Quaternion blended{a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t,
                           a.z + (b.z - a.z) * t};
  // A linear blend falls short of unit length: halfway between rotations 90 degrees apart it is
  // about 0.92.
  return glm::normalize(blended);
}

Quaternion Slerp(Quaternion a, Quaternion b, float t) {
  t = Clamp01(t);
  if (glm::dot(a, b) < 0.0f) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Clamp01(t); }

Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
  // Returning target itself ends the motion exactly there, with no stepping back and forth around
  // it.
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

float Angle(Vector3 from, Vector3 to) {
  const float denominator = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos would return NaN.
  const float cosine = std::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * Rad2Deg;
}

Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta) {
  const float currentLength = glm::length(current);
  const float targetLength = glm::length(target);
  if (currentLength < 1e-6f || targetLength < 1e-6f) {
    return current;
  }
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  const float angle = std::acos(std::clamp(glm::dot(from, to), -1.0f, 1.0f));
  const float length = MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
  if (angle <= maxRadiansDelta || angle < 1e-7f) return to * length;
  Vector3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: turn about an axis perpendicular to both, preferring up.
    axis = glm::cross(from, Up);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(from, Right);
    // Crossing again with from leaves the part of up perpendicular to it: for from = Forward the
    // axis is Up, giving a level turn. If from is itself vertical, the fallback above makes the
    // axis Right.
    axis = glm::cross(axis, from);
  }
  axis = glm::normalize(axis);
  const Vector3 turned = glm::angleAxis(maxRadiansDelta, axis) * from;
  return glm::normalize(turned) * length;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // Approximates e^−x, for example 0.368 at x = 1, and stays between 0 and 1 for long frames, so
  // large steps do not blow up.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float originalTarget = target;
  const float maxChange = maxSpeed * smoothTime;
  const float change = std::clamp(current - target, -maxChange, maxChange);
  // Limits speed by pulling the target closer: with maxSpeed 10 and smoothTime 0.5, a distance of
  // 8 is treated as 5.
  target = current - change;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Both sides agree once the target is reached or passed: from 0 to 10, an output of 10.2 gives
  // true == true; from 10 to 0, −0.1 gives false == false.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const Vector3 originalTarget = target;
  Vector3 change = current - target;
  const float maxChange = maxSpeed * smoothTime;
  const float changeLength = glm::length(change);
  if (std::isfinite(maxChange) && changeLength > maxChange && changeLength > 0.0f) {
    // Scales the whole vector, so the speed limit keeps the direction, which clamping each axis
    // would bend.
    change *= maxChange / changeLength;
  }
  target = current - change;
  const Vector3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vector3 output = target + (change + temp) * decay;
  // Stop exactly at the target instead of passing it.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    velocity = Vector3{0.0f};
  }
  return output;
}

Vector3 NormalizedOrZero(Vector3 v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3{0.0f};
}

}  // namespace Platform::Math
