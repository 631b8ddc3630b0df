#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/autoplay/Errand.h"
#include "app/autoplay/Strategy.h"

namespace App::Autoplay {

// Plays like someone who opened the game for the first time, on top of the
// strategies that know the way: now and then, at random moments, it follows
// a whim instead of the next step. It picks up whatever lies near until the
// stack is full, walks to a random place it sees (not onto a price: the
// coins are the next step's), or takes the way to the other floor. With goods in hand it empties them into the bin only when it
// is stuck: nothing took them for a long while, or for a shorter one while
// the screen says its hands are full. Between whims it gives no intent, and the
// next strategy plays.
class NewcomerStrategy : public Strategy {
 public:
  static constexpr double kFirstWhim = 10.0;    // [s] of play before the first whim
  static constexpr double kLeastCalm = 20.0;    // [s] between two whims, at least …
  static constexpr double kMostCalm = 60.0;     // [s] … and at most
  static constexpr float kGrabReach = 12.0f;    // [units] goods this near catch the eye
  static constexpr float kRadius = 0.3f;        // [units]
  static constexpr double kPatience = 2.0;      // [s] standing at a whim's place with nothing happening
  static constexpr double kStuckAfter = 60.0;  // [s] with the same goods in hand
  static constexpr double kToldAfter = 10.0;   // [s] the same, while the hands-full hint shows
  static constexpr double kBinAgain = 30.0;     // [s] before the bin is tried again

  // seed: the same seed plays the same whims.
  explicit NewcomerStrategy(std::uint64_t seed) : _random(seed) {}

  std::optional<Intent> Decide(const Sight& sight) override;

 private:
  // Starts the errand of a whim drawn now; false when it has nowhere to go.
  bool Begin(const Sight& sight);
  // Starts an errand to the bin when the goods in hand keep the player stuck.
  bool Stuck(const Sight& sight);
  double Uniform(double least, double most) { return std::uniform_real_distribution<double>(least, most)(_random); }

  std::mt19937_64 _random;
  std::optional<Errand> _errand;
  double _nextWhim = kFirstWhim;  // [s] of game time
  double _binTried = -1e9;        // [s]
  std::vector<std::string> _carried;  // the stack …
  double _carriedSince = 0.0;         // … and since when it is as it is [s]
};

}  // namespace App::Autoplay
