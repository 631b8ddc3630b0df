#include "app/autoplay/NewcomerStrategy.h"

#include <vector>

#include "app/autoplay/FlatDistance.h"
#include "app/autoplay/SceneConventions.h"
#include "app/autoplay/Sight.h"
#include "app/autoplay/TutorialStrategy.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

bool IsFloorSign(const std::string& text) {
  for (const std::string_view sign : SceneConventions::kFloorSigns) {
    if (text == sign) return true;
  }
  return false;
}

// Whether a price shows on the zone at where: a purchase zone, which a look
// around would pay into with the coins the next step needs.
bool Priced(const Sight& sight, Vector3 where) {
  for (const SeenPrice& price : sight.prices) {
    if (price.price > 0 && FlatDistance(price.where, where) < 1.0f) return true;
  }
  return false;
}

}  // namespace

std::optional<Intent> NewcomerStrategy::Decide(const Sight& sight) {
  if (!sight.hasPlayer) return std::nullopt;
  if (sight.carried != _carried) {
    _carried = sight.carried;
    _carriedSince = sight.time;
  }
  if (_errand) {
    if (_errand->Continue(sight)) return _errand->intent();
    _errand.reset();
    _nextWhim = sight.time + Uniform(kLeastCalm, kMostCalm);
  }
  if (Stuck(sight) || (sight.time >= _nextWhim && Begin(sight))) {
    if (_errand) return _errand->intent();
  }
  if (sight.time >= _nextWhim) _nextWhim = sight.time + Uniform(kLeastCalm, kMostCalm);
  return std::nullopt;
}

bool NewcomerStrategy::Stuck(const Sight& sight) {
  if (sight.carried.empty() || sight.time - _binTried < kBinAgain) return false;
  const double held = sight.time - _carriedSince;
  if (held < (Names(sight.hintText, "bin") ? kToldAfter : kStuckAfter)) return false;
  for (const SeenLabel& label : sight.places) {
    if (label.text != SceneConventions::kBinSign) continue;
    _binTried = sight.time;
    _errand.emplace(label.where, kRadius, kPatience, sight.time);
    return true;
  }
  return false;
}

bool NewcomerStrategy::Begin(const Sight& sight) {
  std::vector<Vector3> grab;
  for (const SeenGoods& goods : sight.goods) {
    if (FlatDistance(goods.where, sight.player) <= kGrabReach) grab.push_back(goods.where);
  }
  std::vector<Vector3> places;
  std::vector<Vector3> otherFloor;
  bool wayOpen = false;  // the trigger of a way to another floor shows: its stairs are there
  for (const SeenLabel& label : sight.places) {
    if (IsFloorSign(label.text)) {
      otherFloor.push_back(label.where);
      wayOpen = wayOpen || label.onZone;
    } else if (label.onZone && !Priced(sight, label.where)) {
      places.push_back(label.where);
    }
  }
  const auto pick = [this](const std::vector<Vector3>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(_random)];
  };
  // A whim by its odds; one with nowhere to go passes.
  const double roll = Uniform(0.0, 1.0);
  std::optional<Vector3> where;
  if (roll < 0.45) {
    if (!grab.empty()) where = pick(grab);
  } else if (roll < 0.85) {
    if (!places.empty()) where = pick(places);
  } else {
    // The sign of the way out of this floor is the nearest one.
    std::optional<Vector3> nearest;
    for (const Vector3& sign : otherFloor) {
      if (!nearest || FlatDistance(sign, sight.player) < FlatDistance(*nearest, sight.player)) nearest = sign;
    }
    if (wayOpen) where = nearest;
  }
  if (!where) return false;
  _errand.emplace(*where, kRadius, kPatience, sight.time);
  return true;
}

}  // namespace App::Autoplay
