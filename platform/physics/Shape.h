#pragma once

#include <variant>

#include "platform/math/Math.h"

namespace Platform {

// World-space shapes of the colliders: plain values the overlap tests work on.

// Axis-aligned box by its corners; min ≤ max on every axis.
struct Bounds {
  Vector3 min{0.0f};
  Vector3 max{0.0f};

  bool Overlaps(const Bounds& other) const {
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y &&
           min.z <= other.max.z && other.min.z <= max.z;
  }
  Bounds Expanded(float margin) const { return {min - Vector3(margin), max + Vector3(margin)}; }
  Bounds Union(const Bounds& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
};

struct Sphere {
  Vector3 center{0.0f};
  float radius = 0.0f;  // ≥ 0
};

// Oriented box.
struct Box {
  Vector3 center{0.0f};
  Vector3 axes[3] = {Math::Right, Math::Up, Math::Forward};  // unit, orthogonal
  Vector3 halfExtents{0.0f};                                 // along axes, ≥ 0
};

// The points within radius of the segment a–b (a sphere when a == b).
struct Capsule {
  Vector3 a{0.0f};
  Vector3 b{0.0f};
  float radius = 0.0f;  // ≥ 0
};

using Shape = std::variant<Sphere, Box, Capsule>;

Bounds BoundsOf(const Sphere& sphere);
Bounds BoundsOf(const Box& box);
Bounds BoundsOf(const Capsule& capsule);
Bounds BoundsOf(const Shape& shape);

}  // namespace Platform
