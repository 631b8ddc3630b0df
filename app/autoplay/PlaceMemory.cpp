#include "app/autoplay/PlaceMemory.h"

#include <algorithm>
#include <limits>
#include <map>

#include "app/autoplay/SceneConventions.h"
#include "app/autoplay/Sight.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

float FlatDistance(Vector3 a, Vector3 b) { return glm::length(Platform::Vector2{b.x - a.x, b.z - a.z}); }

// The items of a that b lacks, counted.
std::vector<std::string> Missing(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  std::map<std::string, int> counts;
  for (const std::string& kind : b) ++counts[kind];
  std::vector<std::string> missing;
  for (const std::string& kind : a) {
    if (counts[kind] > 0) {
      --counts[kind];
    } else {
      missing.push_back(kind);
    }
  }
  return missing;
}

// Where the character stood, taken to the zone of the nearest label.
Vector3 Spot(const Sight& sight, Vector3 stood) {
  Vector3 spot = stood;
  float best = PlaceMemory::kLabelReach;
  const auto consider = [&](Vector3 where) {
    if (const float d = FlatDistance(stood, where); d < best) {
      best = d;
      spot = where;
    }
  };
  for (const SeenLabel& label : sight.places) {
    if (label.onZone) consider(label.where);
  }
  for (const SeenCount& count : sight.counts) consider(count.where);
  return spot;
}

}  // namespace

void PlaceMemory::Observe(const Sight& sight) {
  if (!sight.hasPlayer) return;
  if (_seenOnce) {
    const std::vector<std::string> picked = Missing(sight.carried, _carried);
    const std::vector<std::string> dropped = Missing(_carried, sight.carried);
    if (!picked.empty() || !dropped.empty()) {
      // The change happened since the last look: in the zone stood in then
      // (a walk on has not yet carried it to the next place), else in the
      // zone stood in now, else by the nearest sign.
      const Vector3 spot = !_stoodIn.empty()          ? _stoodIn.front()
                           : !sight.standingIn.empty() ? sight.standingIn.front()
                                                       : Spot(sight, _stood);
      Place& place = At(spot);
      place.gives.insert(picked.begin(), picked.end());
      place.takes.insert(dropped.begin(), dropped.end());
    }
  }
  _carried = sight.carried;
  // Trash from a table piles up beyond what a supply hands out: it does not
  // tell how much the back holds.
  if (std::find(sight.carried.begin(), sight.carried.end(), SceneConventions::kTrash) == sight.carried.end()) {
    _mostCarried = std::max(_mostCarried, sight.carried.size());
  }
  _stood = sight.player;
  _stoodIn = sight.standingIn;
  _seenOnce = true;
}

std::optional<Vector3> PlaceMemory::TakerOf(const std::string& kind, Vector3 from, double now) const {
  std::optional<Vector3> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const Place& place : _places) {
    // A place that hands goods out takes none in (what it seemed to take was
    // put down next to it), and a bin takes goods but is meant for trash only.
    if (!place.takes.contains(kind) || !place.gives.empty() || place.restUntil > now) continue;
    if (IsBin(place) && kind != SceneConventions::kTrash) continue;
    if (const float d = FlatDistance(from, place.where); d < best) {
      best = d;
      nearest = place.where;
    }
  }
  return nearest;
}

std::optional<Vector3> PlaceMemory::Bin() const {
  for (const Place& place : _places) {
    if (IsBin(place)) return place.where;
  }
  return std::nullopt;
}

bool PlaceMemory::IsBin(const Place& place) { return place.takes.contains(std::string(SceneConventions::kTrash)); }

int PlaceMemory::GoodsAt(const Sight& sight, Vector3 where) {
  for (const SeenGoods& goods : sight.goods) {
    if (FlatDistance(goods.where, where) < kSamePlace) return goods.things;
  }
  return 0;
}

namespace {

// The text of the place label on the zone at where, if any.
std::string LabelAt(const Sight& sight, Vector3 where) {
  for (const SeenLabel& label : sight.places) {
    if (label.onZone && FlatDistance(label.where, where) < PlaceMemory::kSamePlace) return label.text;
  }
  return {};
}

}  // namespace

bool PlaceMemory::Wanted(const Place& supply, const Sight& sight) const {
  for (const std::string& kind : supply.gives) {
    for (const Place& taker : _places) {
      if (taker.takes.contains(kind) && taker.gives.empty() && !IsBin(taker) && taker.restUntil <= sight.time &&
          GoodsAt(sight, taker.where) == 0) {
        return true;
      }
    }
  }
  return false;
}

std::optional<Vector3> PlaceMemory::Supply(const Sight& sight) const {
  // Trash on tables first, then goods an empty taker waits for (a counter
  // without stock), then the one visited longest ago.
  std::optional<Vector3> best;
  int bestScore = -1;
  double bestVisit = std::numeric_limits<double>::infinity();
  const auto consider = [&](Vector3 where, double lastVisit, int score) {
    if (score > bestScore || (score == bestScore && lastVisit < bestVisit)) {
      bestScore = score;
      bestVisit = lastVisit;
      best = where;
    }
  };
  for (const Place& place : _places) {
    if (place.gives.empty() || place.restUntil > sight.time) continue;
    consider(place.where, place.lastVisit, Wanted(place, sight) ? kWanted : 0);
  }
  // Trash keeps a table's next guests away: whatever lies on a place like one
  // that gave trash before is cleared first.
  std::set<std::string> trashPlaces;
  for (const Place& place : _places) {
    if (place.gives.contains(std::string(SceneConventions::kTrash))) trashPlaces.insert(LabelAt(sight, place.where));
  }
  trashPlaces.erase(std::string());
  for (const SeenGoods& goods : sight.goods) {
    if (trashPlaces.contains(LabelAt(sight, goods.where))) consider(goods.where, -1.0, 2 * kWanted);
  }
  for (const SeenGoods& goods : sight.goods) {
    const Place* known = nullptr;
    for (const Place& place : _places) {
      if (FlatDistance(place.where, goods.where) < kSamePlace) known = &place;
    }
    if (!known) {
      consider(goods.where, -1.0, 0);
    } else if (known->gives.empty() && known->takes.empty() && known->restUntil <= sight.time) {
      consider(known->where, known->lastVisit, 0);
    }
  }
  return best;
}

std::optional<Vector3> PlaceMemory::Unexplored(const Sight& sight) const {
  std::optional<Vector3> nearest;
  float best = std::numeric_limits<float>::infinity();
  const std::string carrying = sight.carried.empty() ? std::string() : sight.carried.back();
  const auto consider = [&](Vector3 where) {
    for (const Look& look : _explored) {
      if (look.carrying == carrying && FlatDistance(look.where, where) < kSamePlace) return;
    }
    if (const float d = FlatDistance(sight.player, where); d < best) {
      best = d;
      nearest = where;
    }
  };
  for (const SeenLabel& label : sight.places) {
    if (label.onZone) consider(label.where);
  }
  for (const SeenCount& count : sight.counts) consider(count.where);
  return nearest;
}

void PlaceMemory::LearnPost(Vector3 where) {
  Place& place = At(where);
  if (place.gives.empty() && place.takes.empty()) place.post = true;
}

void PlaceMemory::Staffed(Vector3 where, double time) { At(where).lastStaffed = time; }

std::optional<Vector3> PlaceMemory::PostDue(double now, double every) const {
  const Place* due = nullptr;
  for (const Place& place : _places) {
    if (place.post && now - place.lastStaffed > every && (!due || place.lastStaffed < due->lastStaffed)) due = &place;
  }
  if (!due) return std::nullopt;
  return due->where;
}

bool PlaceMemory::StackFull(const Sight& sight) const {
  return _mostCarried >= 2 && sight.carried.size() >= _mostCarried;
}

void PlaceMemory::RestUntil(Vector3 where, double time) { At(where).restUntil = time; }

void PlaceMemory::Visited(Vector3 where, double time) { At(where).lastVisit = time; }

PlaceMemory::Place* PlaceMemory::Find(Vector3 where) {
  for (Place& place : _places) {
    if (FlatDistance(place.where, where) < kSamePlace) return &place;
  }
  return nullptr;
}

PlaceMemory::Place& PlaceMemory::At(Vector3 where) {
  if (Place* place = Find(where)) return *place;
  _places.push_back({where, {}, {}, -1.0, -1.0, false, -1e9});
  return _places.back();
}

}  // namespace App::Autoplay
