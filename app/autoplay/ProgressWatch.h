#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Platform {
class World;
}

namespace App::Autoplay {

// A purchase as the save records it: a chain's level rose, or an interior
// item got a new style.
struct Purchase {
  std::string what;  // in words: "table 2", "work area 1", "interior item 3 style 1"
};

// Where a run stands, as the save holds it.
struct Progress {
  double time = 0.0;  // [s] of game time
  std::int64_t coins = 0;
  int level = 0;
  std::optional<int> step;  // the tutorial's current step; none before the first
  std::int64_t earned = 0;  // [coins] taken in since the watch began
  int purchases = 0;        // completed since the watch began
};

// Follows a run's progress through the preference keys the game writes:
// the coins, the player level, the tutorial step and every purchase chain's
// level. It only reads: the report and the narration build on it, never the
// player's decisions.
class ProgressWatch {
 public:
  explicit ProgressWatch(const Platform::World& world);

  struct Change {
    bool step = false;  // the tutorial moved to another step
    std::vector<Purchase> purchases;
  };
  // Reads the store as it is now.
  Change Look();

  const Progress& progress() const { return _progress; }
  // The tutorial's line on the screen now (empty when none shows).
  std::string StepText() const;

 private:
  struct Watched {
    std::string key;
    std::string words;
    int value = 0;
  };
  std::vector<Purchase> ReadPurchases();

  const Platform::World& _world;
  Progress _progress;
  std::vector<Watched> _chains;  // level keys of the purchase chains
  std::vector<std::pair<std::string, int>> _styles;  // interior style keys with their values
};

// "3:12": minutes and seconds of game time.
std::string ClockText(double seconds);

}  // namespace App::Autoplay
