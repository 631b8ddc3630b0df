#include "app/autoplay/FreePlayStrategy.h"

#include <limits>

#include "app/autoplay/FlatDistance.h"
#include "app/autoplay/Sight.h"

namespace App::Autoplay {

using Platform::Vector3;

namespace {

// What the errand's spot does with the goods on the back.
Errand::Trade TradeOf(FreePlayStrategy::Job job) {
  switch (job) {
    case FreePlayStrategy::Job::Coins:
    case FreePlayStrategy::Job::Buy:
    case FreePlayStrategy::Job::StepOut:
      return Errand::Trade::None;
    case FreePlayStrategy::Job::Deliver:
      return Errand::Trade::Takes;
    case FreePlayStrategy::Job::Fetch:
      return Errand::Trade::Gives;
    case FreePlayStrategy::Job::Staff:
    case FreePlayStrategy::Job::TryPost:
    case FreePlayStrategy::Job::Explore:
      return Errand::Trade::Any;
  }
  return Errand::Trade::Any;
}

// Gives null when no price is above zero; of equal prices the first one seen wins.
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
    // Goods fetched from where they lay (a table's trash) that someone else took on the way: nothing to wait for.
    const bool taken = _forGoods && !_errand->reached() && sight.GoodsNear(_errand->where(), kGoodsReach) == 0;
    if (taken) {
      _errand.reset();
    } else if (_errand->Continue(sight)) {
      return _errand->intent();
    } else {
      Finish(sight);
    }
  }
  return Begin(sight);
}

void FreePlayStrategy::Finish(const Sight& sight) {
  if (_job == Job::Deliver || _job == Job::Fetch) {
    _memory.Visited(_errand->where(), sight.time);
    if (!_errand->achieved()) _memory.RestUntil(_errand->where(), sight.time + kRest);
  }
  if (_job == Job::Explore) _memory.Explored(_errand->where(), _carrying);
  if (_job == Job::Coins && _errand->achieved()) _coinsPicked = sight.time;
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
    _errand.emplace(where, kRadius, patience, sight.time, TradeOf(job));
    _forGoods = job == Job::Fetch && sight.GoodsNear(where, kGoodsReach) > 0;
    return std::optional<Intent>(_errand->intent());
  };
  const std::int64_t money = sight.money.value_or(0);

  const Vector3* coins = nullptr;
  for (const Vector3& coin : sight.coins) {
    if (!coins || FlatDistance(sight.player, coin) < FlatDistance(sight.player, *coins)) coins = &coin;
  }
  // A pile that grows while a hired cashier serves is worth the walk now and then, or when it is on the way.
  if (coins && (sight.time - _coinsPicked >= kCoinsEvery || FlatDistance(sight.player, *coins) <= kCoinsNear)) {
    return start(Job::Coins, *coins, kCoinPatience);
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
  if (coins) return start(Job::Coins, *coins, kCoinPatience);
  if (cheapest && money > 0) return start(Job::Buy, cheapest->where, kPayPatience);
  return std::nullopt;
}

}  // namespace App::Autoplay
