#include "app/autoplay/PlaceMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>

#include "app/autoplay/Errand.h"
#include "app/autoplay/FlatDistance.h"
#include "app/autoplay/SceneConventions.h"
#include "app/autoplay/Sight.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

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

// The text of the place label on the zone at where, if any.
std::string LabelAt(const Sight& sight, Vector3 where) {
  for (const SeenLabel& label : sight.places) {
    if (label.onZone && FlatDistance(label.where, where) < PlaceMemory::kSamePlace) return label.text;
  }
  return {};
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
      // Whatever went into the bin says nothing about what the bin is for.
      if (LabelAt(sight, spot) == SceneConventions::kBinSign) place.bin = true;

      for (const std::string& kind : picked) ++place.gives[kind];
      for (const std::string& kind : dropped) ++place.takes[kind];
    }
  }
  for (Place& place : _places) {
    if (!place.post) continue;
    const float fill = sight.FillNear(place.where, Errand::kFillReach);
    if (place.fill >= 0.0f && std::abs(fill - place.fill) > 1e-4f && FlatDistance(sight.player, place.where) > kAway) {
      place.tendedUntil = sight.time + kTendedFor;
    }
    place.fill = fill;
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
    // A bin takes goods but is meant for trash only.
    if (!Takes(place, kind) || place.restUntil > now) continue;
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

bool PlaceMemory::IsBin(const Place& place) {
  return place.bin || place.takes.contains(std::string(SceneConventions::kTrash));
}

bool PlaceMemory::Takes(const Place& place, const std::string& kind) {
  // A place takes a kind when more of it went in there than came out: a pallet
  // that once seemed to take a sack (put down beside it) does not, a work table
  // that turns dough into trays does, and so does a machine whose zone a sack
  // was once picked up in on the way past.
  const auto count = [&kind](const std::map<std::string, int>& counts) {
    const auto found = counts.find(kind);
    return found == counts.end() ? 0 : found->second;
  };
  return count(place.takes) > count(place.gives);
}

int PlaceMemory::GoodsAt(const Sight& sight, Vector3 where) {
  for (const SeenGoods& goods : sight.goods) {
    if (FlatDistance(goods.where, where) < kSamePlace) return goods.things;
  }
  return 0;
}

bool PlaceMemory::Wanted(const Place& supply, const Sight& sight) const {
  for (const auto& [kind, count] : supply.gives) {
    for (const Place& taker : _places) {
      if (Takes(taker, kind) && !IsBin(taker) && taker.restUntil <= sight.time &&
          GoodsAt(sight, taker.where) == 0) {
        return true;
      }
    }
  }
  return false;
}

int PlaceMemory::Asked(const Place& supply, const Sight& sight) const {
  // A customer's bubble names what it waits for ("Coffee x2"): that, or what
  // a place that gives it is made from.
  const auto asked = [&sight](const std::string& kind) {
    for (const SeenLabel& label : sight.places) {
      if (label.text.rfind(kind + " x", 0) == 0) return true;
    }
    return false;
  };
  int score = 0;
  for (const auto& [kind, count] : supply.gives) {
    if (asked(kind)) return kAsked;
    for (const Place& maker : _places) {
      if (!Takes(maker, kind) || IsBin(maker)) continue;
      for (const auto& [made, n] : maker.gives) {
        if (made != kind && asked(made)) score = kAskedMadeFrom;
      }
    }
  }
  return score;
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
    const int asked = Asked(place, sight);
    consider(place.where, place.lastVisit, asked > 0 ? asked : Wanted(place, sight) ? kWanted : 0);
  }
  // Trash keeps a table's next guests away: whatever lies on a place like one
  // that gave trash before is cleared first.
  std::set<std::string> trashPlaces;
  for (const Place& place : _places) {
    if (place.gives.contains(std::string(SceneConventions::kTrash))) trashPlaces.insert(LabelAt(sight, place.where));
  }
  trashPlaces.erase(std::string());
  for (const SeenGoods& goods : sight.goods) {
    if (trashPlaces.contains(LabelAt(sight, goods.where))) consider(goods.where, -1.0, kTrashScore);
  }
  for (const SeenGoods& goods : sight.goods) {
    const Place* known = nullptr;
    for (const Place& place : _places) {
      if (FlatDistance(place.where, goods.where) < kSamePlace) known = &place;
    }
    if (!known) {
      consider(goods.where, -1.0, 0);
    } else if (known->gives.empty() && known->takes.empty() && known->lastVisit < 0.0) {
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
    // A purchase zone is for coins, a table gives trash only, and the bin would swallow what is shown to it.
    for (const SeenPrice& price : sight.prices) {
      if (FlatDistance(price.where, where) < kSamePlace) return;
    }
    for (const Place& place : _places) {
      const bool trashOnly = place.gives.contains(std::string(SceneConventions::kTrash));
      if ((trashOnly || IsBin(place)) && FlatDistance(place.where, where) < kSamePlace) return;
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

void PlaceMemory::Staffed(Vector3 where, double time, bool busy) {
  Place& place = At(where);
  place.lastStaffed = time;
  place.busy = busy;
}

std::optional<Vector3> PlaceMemory::PostDue(double now, double every, double idleEvery) const {
  const Place* due = nullptr;
  for (const Place& place : _places) {
    // A place that takes goods (a work table kneads while one stands at it) is worked by bringing them.
    const bool pure = place.gives.empty() && place.takes.empty();
    if (place.post && pure && place.tendedUntil <= now && now - place.lastStaffed > (place.busy ? every : idleEvery) &&
        (!due || place.lastStaffed < due->lastStaffed)) {
      due = &place;
    }
  }
  if (!due) return std::nullopt;
  return due->where;
}

std::optional<Vector3> PlaceMemory::PostToTry(const Sight& sight, double every) const {
  std::optional<Vector3> nearest;
  float best = std::numeric_limits<float>::infinity();
  for (const SeenLabel& label : sight.places) {
    if (!label.onZone) continue;
    bool display = false;
    for (const SeenFill& fill : sight.fills) display = display || FlatDistance(fill.where, label.where) <= Errand::kFillReach;
    if (!display) continue;
    const Place* known = nullptr;
    for (const Place& place : _places) {
      if (FlatDistance(place.where, label.where) < kSamePlace) known = &place;
    }
    if (known && (known->post || !known->gives.empty() || !known->takes.empty() || sight.time - known->lastTried <= every)) {
      continue;
    }
    if (const float d = FlatDistance(sight.player, label.where); d < best) {
      best = d;
      nearest = label.where;
    }
  }
  return nearest;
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
  Place place;
  place.where = where;
  _places.push_back(std::move(place));
  return _places.back();
}

}  // namespace App::Autoplay
