#pragma once

#include <optional>
#include <string>

#include "app/autoplay/Errand.h"
#include "app/autoplay/PlaceMemory.h"
#include "app/autoplay/Strategy.h"

namespace App::Autoplay {

// Plays on its own, one errand at a time, in this order of need: picks up
// coins that show (when near, else every half minute), buys the cheapest purchase zone it can pay (stepping out
// and back in when standing in it paid nothing), brings what
// it carries where such items were taken before, staffs a post it has not
// stood at for a while (the cash desk) unless someone else does, tries a
// place with a progress display that may be a post (a saved game's cash
// desk), fetches more (while the stack has room) from the supply it visited
// longest ago (the stack takes what fits; goods that lay about and were taken
// meanwhile are not walked to), looks into a labelled zone it has
// not stood in yet with what it carries, throws a full stack that nobody
// takes into the bin, and else pays what it has into the cheapest zone. A place
// where standing changed nothing is left alone for a while (full, or empty
// for now).
class FreePlayStrategy : public Strategy {
 public:
  static constexpr float kRadius = 0.3f;       // [units]
  static constexpr double kCoinPatience = 0.5;  // [s] coins come in at once
  static constexpr double kCoinsEvery = 30.0;   // [s] coins that show are picked up this often …
  static constexpr float kCoinsNear = 5.0f;     // [units] … or when they lie this near
  static constexpr double kPayPatience = 1.0;   // [s] payment steps follow each other closely
  static constexpr float kStepOut = 2.5;         // [units] from a zone's middle: out of it
  static constexpr double kFetchPatience = 1.5;    // [s] a supply hands items out quickly
  static constexpr double kDeliverPatience = 6.0;  // [s] some places take an item only every few seconds
  static constexpr double kLookPatience = 2.5;   // [s] standing in a zone to see what it does
  static constexpr double kRest = 20.0;         // [s] a place that gave or took nothing is left alone
  static constexpr double kStaffEvery = 10.0;   // [s] a post is staffed again after this long
  static constexpr double kIdleStaffEvery = 15.0;  // [s] once its display stood still the last time
  static constexpr double kStaffPatience = 4.0;  // [s] at a post whose display has stopped moving
  static constexpr double kTryPostEvery = 60.0;  // [s] a place that may be a post is tried again after this long
  static constexpr float kGoodsReach = 1.0f;     // [units] goods lying this near a spot lie there

  enum class Job { Coins, Buy, StepOut, Deliver, Staff, TryPost, Fetch, Explore };

  explicit FreePlayStrategy(PlaceMemory& memory) : _memory(memory) {}

  std::optional<Intent> Decide(const Sight& sight) override;
  void Interrupted() override { _errand.reset(); }

 private:
  std::optional<Intent> Begin(const Sight& sight);
  void Finish(const Sight& sight);

  PlaceMemory& _memory;
  std::optional<Errand> _errand;
  Job _job = Job::Coins;
  std::string _carrying;  // the top of the stack when the errand began
  bool _forGoods = false;  // the errand fetches goods seen lying at its spot
  double _coinsPicked = -1e9;  // [s] when coins were last picked up
  // A purchase zone stood in without its price going down although the coins
  // would do: its payment stopped when the coins ran out there, and it pays
  // again only once the player steps out and back in.
  std::optional<Platform::Vector3> _unpaid;
};

}  // namespace App::Autoplay
