/*
 * Follows one trip to a spot and the wait there, judged from the sight given to each Continue
 * call, which returns false once the trip is over. On the way, time counts from the start against
 * kGiveUp; at the spot, from the last change against the patience.
 */
#include "app/autoplay/Errand.h"

#include <cmath>

#include "app/autoplay/Sight.h"

namespace App::Autoplay {

Errand::Errand(Platform::Vector3 where, float radius, double patience, double now, Trade trade)
    : _where(where), _radius(radius), _patience(patience), _started(now), _trade(trade) {}

bool Errand::Continue(const Sight& sight) {
  const Platform::Vector3 offset = sight.player - _where;
  const float distance = glm::length(Platform::Vector2{offset.x, offset.z});
  // A spot inside furniture (a table's middle) is reached beside it.
  const bool arrivedBeside = sight.arrivedAt && glm::length(*sight.arrivedAt - _where) < 0.5f && distance <= _radius + kBeside;
  const bool there = distance <= _radius + kThere || arrivedBeside;
  if (!_carriedAtStart) _carriedAtStart = sight.carried.size();
  if (!there) {
    if (reached()) return false;  // pushed away or walked off: the errand is over
    const std::size_t carried = sight.carried.size();
    // Goods can change hands just short of the spot: with Trade::Takes, 3 carried at first and 2
    // now is a success within kNear of the radius.
    const bool traded = (carried < *_carriedAtStart && (_trade == Trade::Takes || _trade == Trade::Any)) ||
                        (carried > *_carriedAtStart && (_trade == Trade::Gives || _trade == Trade::Any));
    if (traded && distance <= _radius + kNear) {
      _achieved = true;
      return false;
    }
    return sight.time - _started < kGiveUp;
  }
  const float fill = sight.FillNear(_where, kFillReach);
  const bool filling = std::abs(fill - _fill) > 1e-4f;
  const bool changed = sight.carried.size() != _carried || sight.money != _money;
  _carried = sight.carried.size();
  _money = sight.money;
  _fill = fill;
  // The first sight at the spot only sets the baseline, so earlier changes do not count as
  // achieved.
  if (!reached()) {
    _reachedAt = sight.time;
    _lastChange = sight.time;
    return true;
  }
  if (changed) _achieved = true;
  // Filling prolongs the wait but does not by itself count as achieved.
  if (filling) _filled = true;
  if (changed || filling) _lastChange = sight.time;
  return sight.time - _lastChange < _patience;
}

}  // namespace App::Autoplay
