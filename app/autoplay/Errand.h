#pragma once

#include <cstdint>
#include <optional>

#include "app/autoplay/Intent.h"
#include "platform/math/Math.h"

namespace App::Autoplay {

struct Sight;

// One thing to do at one spot: walk there, then stand while something
// happens there (the stack on the back grows or shrinks, coins come in or
// go out, a progress display beside it moves) and leave once nothing has
// happened for a while.
class Errand {
 public:
  static constexpr float kThere = 0.6f;       // [units] beyond the radius still counts as standing there
  static constexpr float kBeside = 1.6f;      // [units] beyond the radius, once the walk there has ended
  static constexpr double kGiveUp = 30.0;     // [s] to get there at all
  // [units] beyond the radius: the stack changing this near the spot on the
  // way in is the spot's doing (a table hands its trash over from afar, and
  // its guests may keep the player from its edge), and the errand is done.
  static constexpr float kNear = 2.5f;
  // [units] a progress display this near the spot belongs to it: while it
  // moves (a dish in the oven, the cash desk serving), standing there pays.
  static constexpr float kFillReach = 2.5f;

  // What the spot does with goods: the stack changing that way near it on
  // the way in is its doing. A purchase zone or coins trade none, a place
  // goods are brought to takes them, a supply gives them: what a shelf
  // passed on the way hands over must not end the errand.
  enum class Trade { None, Takes, Gives, Any };

  // patience [s]: how long to stand without anything happening.
  Errand(Platform::Vector3 where, float radius, double patience, double now, Trade trade = Trade::Any);

  // Takes in a new sight; false once the errand is over: nothing happened
  // for patience seconds while standing there, or it could not be reached.
  bool Continue(const Sight& sight);

  Intent intent() const { return Intent::WalkTo(_where, _radius); }
  Platform::Vector3 where() const { return _where; }
  // Whether the stack or the coins changed while standing there.
  bool achieved() const { return _achieved; }
  bool reached() const { return _reachedAt >= 0.0; }
  // Whether a progress display beside the spot moved while standing there.
  bool filled() const { return _filled; }

 private:
  Platform::Vector3 _where;
  float _radius;
  double _patience;
  double _started;
  Trade _trade;
  double _reachedAt = -1.0;
  double _lastChange = -1.0;
  bool _achieved = false;
  bool _filled = false;
  // What standing there changes: the stack and the coins.
  std::size_t _carried = 0;
  std::optional<std::size_t> _carriedAtStart;
  std::optional<std::int64_t> _money;
  float _fill = 0.0f;  // the progress displays near the spot, added up
};

}  // namespace App::Autoplay
