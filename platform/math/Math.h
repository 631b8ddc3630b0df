#pragma once
// The math conventions every part of the game assumes: left-handed, y up,
// z forward; Euler angles in degrees applied z, then x, then y. GLM supplies
// the arithmetic; rotation algebra is the same in either handedness, only the
// renderer has to mirror z.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

namespace Math {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float Deg2Rad = Pi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / Pi;

inline const Vector3 Forward{0.0f, 0.0f, 1.0f};
inline const Vector3 Up{0.0f, 1.0f, 0.0f};
inline const Vector3 Right{1.0f, 0.0f, 0.0f};
inline const Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};

// ---- Rotations -------------------------------------------------------------

// Rotation from Euler angles in degrees: about z first, then x, then y.
Quaternion Euler(Vector3 degrees);
inline Quaternion Euler(float x, float y, float z) { return Euler(Vector3{x, y, z}); }
// Euler angles in degrees (each in 0 … 360) that Euler() turns back into q.
Vector3 EulerAngles(Quaternion q);
// Rotation that looks along forward with its y axis as close to up as possible.
// A zero forward gives the identity; a forward parallel to up picks a stable right.
Quaternion LookRotation(Vector3 forward, Vector3 up = Up);
// Normalised linear blend of two rotations, t limited to 0 … 1, shortest way.
Quaternion Lerp(Quaternion a, Quaternion b, float t);
// Spherical blend of two rotations, t limited to 0 … 1, shortest way.
Quaternion Slerp(Quaternion a, Quaternion b, float t);
// Rotation of angle degrees about axis (need not be normalised; zero gives identity).
Quaternion AngleAxis(float degrees, Vector3 axis);

// ---- Vectors ---------------------------------------------------------------

float Clamp01(float value);
float Lerp(float a, float b, float t);    // t limited to 0 … 1
Vector3 Lerp(Vector3 a, Vector3 b, float t);  // t limited to 0 … 1
// a + (b − a) × t with no limit on t.
Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t);
float MoveTowards(float current, float target, float maxDelta);
// Angle in degrees between two vectors; 0 when either is (nearly) zero.
float Angle(Vector3 from, Vector3 to);
// current turned towards target by at most maxRadiansDelta, its length moved
// towards target's by at most maxMagnitudeDelta. A zero current or target
// leaves the direction as it is.
Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta, float maxMagnitudeDelta);
// Critically damped spring towards target. velocity is the caller's rate state
// [units/s]; smoothTime [s, > 0]; maxSpeed [units/s, may be infinite].
// Never passes the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float maxSpeed,
                   float deltaTime);
// Length of v, or 0 below the float noise.
Vector3 NormalizedOrZero(Vector3 v);

}  // namespace Math
}  // namespace Platform
