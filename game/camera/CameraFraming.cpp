#include "game/camera/CameraFraming.h"

#include <algorithm>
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
  Interval across;        // at the middle row
  Interval acrossBottom;  // at the bottom row, the narrowest
  Interval along;         // near to far; far is infinite over the horizon
};

}  // namespace

CameraFraming::CameraFraming(const Platform::Camera& camera, Vector2 screenSize)
    : _camera(camera), _screen(glm::max(screenSize, Vector2(1.0f))) {}

Vector3 CameraFraming::Frame(Vector3 aim, const Platform::Box& ground, std::span<const Vector3> keep) const {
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
    const auto bottomLeft = reach({area.min.x, area.max.y}, axes.across);
    const auto bottomRight = reach({area.max.x, area.max.y}, axes.across);
    const auto nearEdge = reach({middleX, area.max.y}, axes.along);
    const auto farEdge = reach({middleX, area.min.y}, axes.along);
    if (left && right) f.across = {*left, *right};
    if (bottomLeft && bottomRight) f.acrossBottom = {*bottomLeft, *bottomRight};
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

  // Every kept point, feet to head, inside the view: where the aim may be.
  Interval acrossKept;
  Interval alongKept;
  for (const Vector3& point : keep) {
    const Vector2 at = axes.Local(point);
    const Footprint feet = footprint(aim.y - point.y);
    const Footprint head = footprint(aim.y - point.y - kKeepHeight);
    const Interval across = acrossKept.Meet(
        {at.x + kKeepRadius - feet.acrossBottom.high, at.x - kKeepRadius - feet.acrossBottom.low});
    const Interval along = alongKept.Meet({at.y + kKeepRadius - head.along.high, at.y - kKeepRadius - feet.along.low});
    if (across.empty() || along.empty()) break;
    acrossKept = across;
    alongKept = along;
  }
  framed = {acrossKept.Clamp(framed.x), alongKept.Clamp(framed.y)};
  return aim + axes.across * (framed.x - start.x) + axes.along * (framed.y - start.y);
}

}  // namespace GAME::Camera
