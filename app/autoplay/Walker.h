#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "app/autoplay/FloorAxes.h"
#include "platform/math/Math.h"

namespace Platform {
class NavigationWorld;
}

namespace App::Autoplay {

// Walks the character to a point by joystick directions, as a player who
// steers by the screen: along the navigation mesh's shortest path, corner
// by corner, and out of trouble when the character stops making headway
// (first a new plan, then a step aside, alternating sides).
class Walker {
 public:
  static constexpr float kCornerReach = 0.3f;      // [units] a corner this near counts as passed
  static constexpr float kSameTarget = 0.5f;       // [units] a target moved less keeps its plan
  static constexpr float kDriftAllowance = 0.4f;   // [units] beyond the radius before walking again
  static constexpr double kStuckWindow = 0.75;     // [s] of walking looked at for headway
  static constexpr float kStuckDistance = 0.3f;    // [units] less headway in a window is stuck
  static constexpr double kSidestepSeconds = 0.4;  // [s]

  explicit Walker(Platform::NavigationWorld& navigation) : _navigation(navigation) {}

  // Where to go; arrivalRadius [units, horizontal, > 0] is how near counts
  // as there. A target inside an obstacle is reached beside it.
  void GoTo(Platform::Vector3 target, float arrivalRadius);
  // Stands still from now on.
  void Stop();

  // The joystick direction of this frame for a character at position, at
  // game time [s]; zero when standing.
  Platform::Vector2 Steer(Platform::Vector3 position, double time, const FloorAxes& axes);

  // At the target (and staying there).
  bool arrived() const { return _target.has_value() && _arrived; }
  std::optional<Platform::Vector3> target() const { return _target; }
  // How often the walk was re-planned or stepped aside because it got stuck.
  int unstuckCount() const { return _unstuck; }
  // The corners of the walk now under way (empty when walking straight).
  const std::vector<Platform::Vector3>& corners() const { return _corners; }

 private:
  void Plan(Platform::Vector3 from);
  // Whether the character made no headway over the last window.
  bool Stuck(Platform::Vector3 position, double time);

  Platform::NavigationWorld& _navigation;
  std::optional<Platform::Vector3> _target;
  float _radius = 0.3f;
  bool _arrived = false;
  bool _planned = false;
  std::vector<Platform::Vector3> _corners;  // empty: straight at the target
  std::size_t _next = 0;                    // the corner heading for
  Platform::Vector3 _watchFrom{0.0f};
  double _watchSince = -1.0;
  int _unstuck = 0;
  double _sidestepUntil = -1.0;
  Platform::Vector3 _sidestep{0.0f};
};

}  // namespace App::Autoplay
