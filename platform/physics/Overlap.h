#pragma once

#include <optional>

#include "platform/physics/Shape.h"

namespace Platform {

// Overlap tests and closest points between the world-space shapes. Touching
// shapes overlap. Pure functions: no world, no allocation.

// ---- Overlap ---------------------------------------------------------------
bool Overlaps(const Sphere& a, const Sphere& b);
bool Overlaps(const Sphere& sphere, const Box& box);
bool Overlaps(const Sphere& sphere, const Capsule& capsule);
// Separating axes: the 3 + 3 face normals and the 9 edge cross products.
bool Overlaps(const Box& a, const Box& b);
bool Overlaps(const Box& box, const Capsule& capsule);
bool Overlaps(const Capsule& a, const Capsule& b);
bool Overlaps(const Shape& a, const Shape& b);

// ---- Closest points --------------------------------------------------------
// Point of segment a–b nearest to point; t receives its parameter in 0 … 1.
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 point, float* t = nullptr);
// Nearest points of segments p1–q1 and p2–q2 (on1 on the first, on2 on the second).
void ClosestPointsOfSegments(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& on1, Vector3& on2);
// Point of the box (surface or inside) nearest to point.
Vector3 ClosestPointOnBox(const Box& box, Vector3 point);
// Squared distance between segment a–b and the box (0 when they meet);
// onSegment receives the segment's nearest point.
float SegmentBoxDistanceSquared(Vector3 a, Vector3 b, const Box& box, Vector3& onSegment);

// ---- Contact of a capsule ----------------------------------------------------
// How to push a capsule off a shape: along normal (unit, from the shape
// towards the capsule) by depth (> 0 while they penetrate, ≤ 0 while apart).
struct Contact {
  Vector3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
};
// The contact while the gap between them is at most tolerance [units, ≥ 0],
// otherwise nothing. A capsule whose axis enters a box is pushed out through
// the nearest face.
std::optional<Contact> CapsuleContact(const Capsule& capsule, const Shape& shape, float tolerance = 0.0f);

}  // namespace Platform
