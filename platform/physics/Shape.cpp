#include "platform/physics/Shape.h"

#include <cmath>

namespace Platform {

Bounds BoundsOf(const Sphere& sphere) {
  return {sphere.center - Vector3(sphere.radius), sphere.center + Vector3(sphere.radius)};
}

Bounds BoundsOf(const Box& box) {
  // Half size of the enclosing axis-aligned box: the extents projected on each world axis.
  Vector3 half{0.0f};
  for (int i = 0; i < 3; ++i) half += glm::abs(box.axes[i]) * box.halfExtents[i];
  return {box.center - half, box.center + half};
}

Bounds BoundsOf(const Capsule& capsule) {
  const Vector3 r(capsule.radius);
  return {glm::min(capsule.a, capsule.b) - r, glm::max(capsule.a, capsule.b) + r};
}

Bounds BoundsOf(const Shape& shape) {
  return std::visit([](const auto& s) { return BoundsOf(s); }, shape);
}

}  // namespace Platform
