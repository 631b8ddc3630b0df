#include "app/autoplay/FreePlayStrategy.h"

#include <limits>

#include "app/autoplay/Sight.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

float FlatDistance(Vector3 a, Vector3 b) { return glm::length(Platform::Vector2{b.x - a.x, b.z - a.z}); }

const SeenPrice* Cheapest(const Sight& sight) {
  const SeenPrice* cheapest = nullptr;
  for (const SeenPrice& price : sight.prices) {
    if (price.price > 0 && (!cheapest || price.price < cheapest->price)) cheapest = &price;
  }
  return cheapest;
}

}  // namespace

std::optional<Intent> FreePlayStrategy::Decide(const Sight& sight) {
  if (!sight.hasPlayer) return std::nullopt;
  if (_errand) {
    if (_errand->Continue(sight)) return _errand->intent();
    Finish(sight);
  }
  return Begin(sight);
}

void FreePlayStrategy::Finish(const Sight& sight) {
  if (_job == Job::Deliver || _job == Job::Fetch) {
    _memory.Visited(_errand->where(), sight.time);
    if (!_errand->achieved()) _memory.RestUntil(_errand->where(), sight.time + kRest);
  }
  if (_job == Job::Explore) _memory.Explored(_errand->where(), _carrying);
  if (_job == Job::Buy && _errand->reached() && !_errand->achieved()) _unpaid = _errand->where();
  // Coins and purchases are errands of their own; only a place stood at for what it does can be a post.
  const bool placeErrand = _job != Job::Coins && _job != Job::Buy;
  if (placeErrand && _errand->filled() && !_errand->achieved()) _memory.LearnPost(_errand->where());
  if (_job == Job::Staff) _memory.Staffed(_errand->where(), sight.time, _errand->filled());
  if (_job == Job::TryPost) _memory.TriedPost(_errand->where(), sight.time);
  _errand.reset();
}

std::optional<Intent> FreePlayStrategy::Begin(const Sight& sight) {
  const auto start = [&](Job job, Vector3 where, double patience) {
    _job = job;
    _carrying = sight.carried.empty() ? std::string() : sight.carried.back();
    _errand.emplace(where, kRadius, patience, sight.time);
    return std::optional<Intent>(_errand->intent());
  };
  const std::int64_t money = sight.money.value_or(0);

  if (!sight.coins.empty()) {
    const Vector3* nearest = nullptr;
    for (const Vector3& coin : sight.coins) {
      if (!nearest || FlatDistance(sight.player, coin) < FlatDistance(sight.player, *nearest)) nearest = &coin;
    }
    return start(Job::Coins, *nearest, kCoinPatience);
  }
  const SeenPrice* cheapest = Cheapest(sight);
  if (cheapest && cheapest->price <= money) {
    const bool unpaid = _unpaid && FlatDistance(*_unpaid, cheapest->where) < kRadius + Errand::kThere;
    _unpaid.reset();
    if (unpaid) {
      const Vector3 out = sight.player - cheapest->where;
      const float length = glm::length(Platform::Vector2{out.x, out.z});
      const Vector3 away = length > 1e-3f ? Vector3{out.x / length, 0.0f, out.z / length} : Vector3{1.0f, 0.0f, 0.0f};
      return start(Job::StepOut, cheapest->where + away * kStepOut, kPayPatience);
    }
    return start(Job::Buy, cheapest->where, kPayPatience);
  }
  // The top of the stack first: it is the first to go.
  for (auto kind = sight.carried.rbegin(); kind != sight.carried.rend(); ++kind) {
    if (const auto taker = _memory.TakerOf(*kind, sight.player, sight.time)) {
      return start(Job::Deliver, *taker, kDeliverPatience);
    }
  }
  const bool full = _memory.StackFull(sight);
  if (const auto post = _memory.PostDue(sight.time, kStaffEvery, kIdleStaffEvery)) {
    return start(Job::Staff, *post, kStaffPatience);
  }
  if (const auto post = _memory.PostToTry(sight, kTryPostEvery)) return start(Job::TryPost, *post, kStaffPatience);
  if (const auto supply = _memory.Supply(sight); supply && !full) return start(Job::Fetch, *supply, kFetchPatience);
  if (const auto unexplored = _memory.Unexplored(sight)) return start(Job::Explore, *unexplored, kLookPatience);
  // A full stack that nobody takes, with every place tried, blocks every supply: into the bin with it.
  if (const auto bin = _memory.Bin(); full && bin) return start(Job::Deliver, *bin, kDeliverPatience);
  if (cheapest && money > 0) return start(Job::Buy, cheapest->where, kPayPatience);
  return std::nullopt;
}

}  // namespace App::Autoplay
