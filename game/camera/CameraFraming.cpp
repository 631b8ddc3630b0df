#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace GAME::Camera {

namespace {

using Platform::Vector2;
using Platform::Vector3;

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Lower and upper bounds; empty when low > high.
struct Interval {
  float low = -kInfinity;
  float high = kInfinity;
  bool empty() const { return low > high; }
  Interval Meet(const Interval& other) const { return {std::max(low, other.low), std::min(high, other.high)}; }
  float Clamp(float value) const { return std::clamp(value, low, high); }
  Interval Widened(float by) const { return {low - by, high + by}; }
  // An empty one shrinks to its middle: what does not fit is centred.
  Interval Fitting() const { return empty() ? Interval{0.5f * (low + high), 0.5f * (low + high)} : *this; }
  float DistanceFrom(float value) const { return std::abs(value - Clamp(value)); }
  // Where it meets other; where they do not meet, its end nearest other.
  Interval Toward(const Interval& other) const {
    const Interval both = Meet(other);
    if (!both.empty()) return both;
    const float end = other.high < low ? low : high;
    return {end, end};
  }
};

// The ground's two flat axes, each turned so that it runs the way the screen does:
// across to the right, along away from the camera.
struct GroundAxes {
  Vector3 across;
  Vector3 along;
  Vector3 center;
  Vector2 half;  // [units] half the ground's size along them
  Vector2 Local(Vector3 point) const {
    const Vector3 from = point - center;
    return {glm::dot(from, across), glm::dot(from, along)};
  }
};

// Where the view's edges meet a plane: offsets from the camera along the axes.
struct Footprint {
  Interval across;  // at the middle row
  Interval along;   // near to far; far is infinite over the horizon
};

}  // namespace

CameraFraming::CameraFraming(const Platform::Camera& camera, Vector2 screenSize)
    : _camera(camera), _screen(glm::max(screenSize, Vector2(1.0f))) {}

Vector3 CameraFraming::Frame(Vector3 aim, const Platform::Box& ground, std::span<const Kept> keep) const {
  const Platform::Transform& transform = _camera.transform();
  const Vector3 position = transform.position();
  const Platform::ScreenRect area = _camera.framedArea;
  // The ray through a point of the screen given as a share of it.
  const auto ray = [&](Vector2 share) {
    return _camera.ScreenToWorldPoint(Vector3(share * _screen, 1.0f), _screen) - position;
  };
  GroundAxes axes{ground.axes[0], ground.axes[2], ground.center, {ground.halfExtents.x, ground.halfExtents.z}};
  if (glm::dot(transform.rotation() * Platform::Math::Right, axes.across) < 0.0f) axes.across = -axes.across;
  if (glm::dot(transform.rotation() * Platform::Math::Forward, axes.along) < 0.0f) axes.along = -axes.along;

  const float middleX = area.center().x;
  const float middleY = area.center().y;
  const auto footprint = [&](float below) {
    // How far along an axis a ray gets before it falls `below` units, if it falls.
    const auto reach = [&](Vector2 share, const Vector3& axis) -> std::optional<float> {
      const Vector3 direction = ray(share);
      if (direction.y >= -1e-6f) return std::nullopt;
      return glm::dot(direction * (-below / direction.y), axis);
    };
    Footprint f;
    const auto left = reach({area.min.x, middleY}, axes.across);
    const auto right = reach({area.max.x, middleY}, axes.across);
    const auto nearEdge = reach({middleX, area.max.y}, axes.along);
    const auto farEdge = reach({middleX, area.min.y}, axes.along);
    if (left && right) f.across = {*left, *right};
    if (nearEdge) f.along = {*nearEdge, farEdge ? *farEdge : kInfinity};
    return f;
  };

  const float groundTop = ground.center.y + ground.halfExtents.y;
  const Vector2 start = axes.Local(aim);
  Vector2 framed = start;
  const Footprint onGround = footprint(aim.y - groundTop);
  // Across: inside the ground and its band where the view is narrower, else centred on it.
  const float groundWidth = 2.0f * (axes.half.x + kBand);
  if (onGround.across.high - onGround.across.low <= groundWidth) {
    framed.x = Interval{-axes.half.x - kBand - onGround.across.low, axes.half.x + kBand - onGround.across.high}.Clamp(
        framed.x);
  } else {
    framed.x = -0.5f * (onGround.across.low + onGround.across.high);
  }
  // Along: the same where the view is shallower; else the near edge of the
  // ground at the bottom of the view, which then shows what lies behind it.
  const float groundDepth = 2.0f * (axes.half.y + kBand);
  if (std::isfinite(onGround.along.low)) {
    if (onGround.along.high - onGround.along.low <= groundDepth) {
      framed.y = Interval{-axes.half.y - kBand - onGround.along.low, axes.half.y + kBand - onGround.along.high}.Clamp(
          framed.y);
    } else {
      framed.y = -axes.half.y - kBand - onGround.along.low;
    }
  }

  return Keep(aim + axes.across * (framed.x - start.x) + axes.along * (framed.y - start.y), keep);
}

// The planes through the camera and the free part's edges, as seen from the
// camera (their normals pointing inwards), and the camera's level axes: a
// point shows inside the free part while it is on the inner side of all four.
// Moving the camera by m moves a point's side by −normal·m, so where the
// camera may stand is a set of linear bounds on its move.
struct CameraFraming::Sides {
  std::array<Vector3, 4> inward;  // top, bottom, left, right
  Vector3 across;
  Vector3 along;

  // Where the camera may move along so that every point lies between the top
  // and the bottom side (a level move across leaves them be: no roll).
  Interval Along(Vector3 position, std::span<const Vector3> points) const {
    Interval range;
    for (const Vector3& point : points) {
      for (std::size_t side = 0; side < 2; ++side) Bound(range, point - position, inward[side], along, 0.0f);
    }
    return range;
  }
  // Where it may move across, having moved by byAlong along, so that every
  // point lies between the left and the right side.
  Interval Across(Vector3 position, std::span<const Vector3> points, float byAlong) const {
    Interval range;
    for (const Vector3& point : points) {
      for (std::size_t side = 2; side < 4; ++side) {
        Bound(range, point - position, inward[side], across, byAlong * glm::dot(inward[side], along));
      }
    }
    return range;
  }
  // normal·(offset − move·axis) − moved ≥ 0 as a bound on move.
  static void Bound(Interval& range, Vector3 offset, Vector3 normal, Vector3 axis, float moved) {
    const float slope = glm::dot(normal, axis);
    if (std::abs(slope) < 1e-3f * glm::length(normal)) return;  // a side the move runs along
    const float limit = (glm::dot(normal, offset) - moved) / slope;
    if (slope > 0.0f) {
      range.high = std::min(range.high, limit);
    } else {
      range.low = std::max(range.low, limit);
    }
  }
};

CameraFraming::Sides CameraFraming::FreeSides() const {
  const Platform::Transform& transform = _camera.transform();
  // A pixel inside, so what is kept is inside however the screen rounds.
  const Platform::ScreenRect area{_camera.freeArea.min + 1.0f / _screen, _camera.freeArea.max - 1.0f / _screen};
  const auto ray = [&](Vector2 share) {
    return _camera.ScreenToWorldPoint(Vector3(share * _screen, 1.0f), _screen) - transform.position();
  };
  const Vector3 topLeft = ray(area.min);
  const Vector3 topRight = ray({area.max.x, area.min.y});
  const Vector3 bottomLeft = ray({area.min.x, area.max.y});
  const Vector3 bottomRight = ray(area.max);
  const Vector3 middle = ray(area.center());
  const auto inward = [&](Vector3 a, Vector3 b) {
    const Vector3 normal = glm::cross(a, b);
    return glm::dot(normal, middle) < 0.0f ? -normal : normal;
  };
  const auto level = [](Vector3 v) { return Platform::Math::NormalizedOrZero(Vector3(v.x, 0.0f, v.z)); };
  return {{inward(topLeft, topRight), inward(bottomLeft, bottomRight), inward(topLeft, bottomLeft),
           inward(topRight, bottomRight)},
          level(transform.rotation() * Platform::Math::Right),
          level(transform.rotation() * Platform::Math::Forward)};
}

Vector3 CameraFraming::Keep(Vector3 position, std::span<const Kept> keep) const {
  const Sides sides = FreeSides();
  Interval along;
  for (const Kept& kept : keep) {
    if (!kept.points.empty()) along = along.Toward(sides.Along(position, kept.points).Fitting().Widened(kept.slack.y));
  }
  const float byAlong = along.Clamp(0.0f);
  Interval across;
  for (const Kept& kept : keep) {
    if (kept.points.empty()) continue;
    across = across.Toward(sides.Across(position, kept.points, byAlong).Fitting().Widened(kept.slack.x));
  }
  return position + sides.across * across.Clamp(0.0f) + sides.along * byAlong;
}

Vector2 CameraFraming::Distance(Vector3 position, std::span<const Vector3> points) const {
  if (points.empty()) return Vector2(0.0f);
  const Sides sides = FreeSides();
  return {sides.Across(position, points, 0.0f).Fitting().DistanceFrom(0.0f),
          sides.Along(position, points).Fitting().DistanceFrom(0.0f)};
}

}  // namespace GAME::Camera
