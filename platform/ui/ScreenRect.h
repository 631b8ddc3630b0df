#pragma once

#include <algorithm>

#include "platform/math/Math.h"

namespace Platform {

// An axis-aligned rectangle on the screen, y growing downwards; min ≤ max.
struct ScreenRect {
  Vector2 min{0.0f};
  Vector2 max{0.0f};

  static ScreenRect Centered(Vector2 center, Vector2 size) { return {center - 0.5f * size, center + 0.5f * size}; }

  Vector2 size() const { return max - min; }
  Vector2 center() const { return 0.5f * (min + max); }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }
  bool Contains(Vector2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  // Rectangles that only touch do not overlap.
  bool Overlaps(const ScreenRect& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
  bool Inside(const ScreenRect& outer) const {
    return min.x >= outer.min.x && min.y >= outer.min.y && max.x <= outer.max.x && max.y <= outer.max.y;
  }
  ScreenRect Moved(Vector2 by) const { return {min + by, max + by}; }
  ScreenRect Expanded(float margin) const { return {min - Vector2(margin), max + Vector2(margin)}; }
  // An empty rectangle takes the other's place.
  ScreenRect Union(const ScreenRect& other) const {
    if (empty()) return other;
    if (other.empty()) return *this;
    return {glm::min(min, other.min), glm::max(max, other.max)};
  }
  // Moved the least so that it lies inside outer; centred on outer along an
  // axis where it is too big to fit.
  ScreenRect ClampedInto(const ScreenRect& outer) const {
    Vector2 shift{0.0f};
    for (int axis = 0; axis < 2; ++axis) {
      if (max[axis] - min[axis] > outer.max[axis] - outer.min[axis]) {
        shift[axis] = 0.5f * (outer.min[axis] + outer.max[axis]) - 0.5f * (min[axis] + max[axis]);
      } else if (min[axis] < outer.min[axis]) {
        shift[axis] = outer.min[axis] - min[axis];
      } else if (max[axis] > outer.max[axis]) {
        shift[axis] = outer.max[axis] - max[axis];
      }
    }
    return Moved(shift);
  }
};

}  // namespace Platform
