/*
 * Turns a target point into a joystick direction for each frame. GoTo only stores the target;
 * Steer plans the path when one is needed, follows its corners and gives zero once within the
 * radius. Clearing the planned flag is how the other steps ask Steer for a fresh path.
 */
#include "app/autoplay/Walker.h"

#include <algorithm>

#include "app/autoplay/FlatDistance.h"
#include "platform/navigation/NavigationWorld.h"

namespace App::Autoplay {

using Platform::Vector2;
using Platform::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

void Walker::GoTo(Vector3 target, float arrivalRadius) {
  _radius = arrivalRadius;
  // A small shift keeps the path, whose end then lies at the old target; Steer therefore measures
  // to the nearer of the two.
  if (_target && FlatDistance(*_target, target) < kSameTarget) {
    _target = target;
    return;
  }
  _target = target;
  _arrived = false;
  _planned = false;
  _corners.clear();
  _watchSince = -1.0;
}

void Walker::Stop() {
  _target.reset();
  _corners.clear();
  _planned = false;
}

void Walker::Plan(Vector3 from) {
  _planned = true;
  _next = 0;
  // Off the mesh (or with no mesh at all) the walk goes straight.
  if (!_navigation.built() || !_navigation.FindPath(from, *_target, _corners)) _corners.clear();
  if (_corners.size() > 1) _next = 1;
}

// The first call only opens a window. One opened at 10 s is judged at the first call from 10.75 s
// on: 0.2 units from its start is stuck, 0.3 is not.
bool Walker::Stuck(Vector3 position, double time) {
  if (_watchSince < 0.0 || time - _watchSince >= kStuckWindow) {
    const bool stuck = _watchSince >= 0.0 && FlatDistance(_watchFrom, position) < kStuckDistance;
    _watchFrom = position;
    _watchSince = time;
    return stuck;
  }
  return false;
}

Vector2 Walker::Steer(Vector3 position, double time, const FloorAxes& axes) {
  if (!_target) return Vector2{0.0f};
  const Vector3 goal = _corners.empty() ? *_target : _corners.back();
  const float toGoal = std::min(FlatDistance(position, goal), FlatDistance(position, *_target));
  // With a radius of 0.25 the walk ends at 0.25 but resumes only beyond 0.65, which prevents
  // jitter at the edge.
  if (_arrived && toGoal <= _radius + kDriftAllowance) return Vector2{0.0f};
  if (toGoal <= _radius) {
    _arrived = true;
    _watchSince = -1.0;
    return Vector2{0.0f};
  }
  if (_arrived) {  // pushed away: walk back
    _arrived = false;
    _planned = false;
  }
  if (!_planned) Plan(position);

  if (time < _sidestepUntil) return axes.JoystickToward(_sidestep);
  while (_next + 1 < _corners.size() && FlatDistance(position, _corners[_next]) < kCornerReach) ++_next;
  const Vector3 aim = _corners.empty() ? *_target : _corners[_next];
  const Vector3 heading = Flat(aim - position);

  if (Stuck(position, time)) {
    // Odd turns plan anew from where the character stands; even ones step
    // aside, to the left and the right in turn, and then plan anew.
    ++_unstuck;
    _planned = false;
    // Turns 1 and 3 replan, 2 steps to one side and 4 to the other. The fixed direction stands in
    // for a heading too short to normalize.
    if (_unstuck % 2 == 0) {
      const Vector3 side = glm::cross(Platform::Math::Up, glm::length(heading) > 1e-4f ? glm::normalize(heading)
                                                                                     : Vector3{0.0f, 0.0f, 1.0f});
      _sidestep = (_unstuck % 4 == 0) ? -side : side;
      _sidestepUntil = time + kSidestepSeconds;
      return axes.JoystickToward(_sidestep);
    }
    Plan(position);
  }
  return axes.JoystickToward(heading);
}

}  // namespace App::Autoplay
