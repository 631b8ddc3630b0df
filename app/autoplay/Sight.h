#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/FlatDistance.h"
#include "app/autoplay/FloorAxes.h"
#include "platform/math/Math.h"

namespace App::Autoplay {

// A world label a player reads: a place's name, a price, a count. where is
// the spot on the floor it belongs to: the trigger volume it sits on (the
// place to stand in), else the label's own position.
struct SeenLabel {
  std::string text;
  Platform::Vector3 where{0.0f};
  bool onZone = false;  // where is a trigger volume's centre
};

// Things lying in a zone on the floor (a trigger volume): objects that
// showed up there after the player's first look, like goods on a shelf.
struct SeenGoods {
  int things = 0;
  Platform::Vector3 where{0.0f};
};

// A purchase zone: a money amount over a trigger volume.
struct SeenPrice {
  std::int64_t price = 0;  // [coins] as the label reads
  Platform::Vector3 where{0.0f};
};

// A count like "0/1" over a place: how many it holds of how many it takes.
struct SeenCount {
  int have = 0;
  int room = 0;
  Platform::Vector3 where{0.0f};
};

// A progress display in the world (a bar or a dial over a station): how full
// it shows, and where it stands.
struct SeenFill {
  float fill = 0.0f;  // 0 … 1
  Platform::Vector3 where{0.0f};
};

// A screen button or toggle that shows.
struct SeenButton {
  std::string object;   // its object's name: what a press names
  std::string caption;  // its caption as drawn, lines joined by spaces
  bool interactable = false;
  bool tappable = false;  // a tap on its centre lands on it, not on something above it
};

// What a player sees at one moment: the character and what it carries, the
// tutorial's line, marker and compass, the coins, the world's labels and the
// screen's buttons. Plain values, taken from the scene and screen state; no
// pointer into the world.
struct Sight {
  double time = 0.0;  // [s] of game time

  bool hasPlayer = false;
  Platform::Vector3 player{0.0f};
  // The items on the character's back, bottom first, by what they are
  // (their object's name).
  std::vector<std::string> carried;

  std::string tutorialText;  // empty when no line shows
  std::string hintText;      // a short hint on the screen (full hands), empty when none shows
  std::optional<Platform::Vector3> marker;
  // Where the compass points on the floor (unit), while it shows.
  std::optional<Platform::Vector3> compass;

  std::optional<std::int64_t> money;  // as the money label reads

  std::vector<Platform::Vector3> coins;  // coin piles with coins, tutorial coins
  std::vector<SeenPrice> prices;
  std::vector<SeenCount> counts;
  std::vector<SeenLabel> places;  // every other world label: names of places
  std::vector<SeenGoods> goods;
  std::vector<SeenFill> fills;
  // The middles of the round zones the character stands in (its feet are on
  // their pads), nearest first.
  std::vector<Platform::Vector3> standingIn;
  // Where the character's walk ended, while it stands there (the walk's own
  // knowledge: a spot inside furniture is reached beside it).
  std::optional<Platform::Vector3> arrivedAt;
  std::vector<SeenButton> buttons;

  FloorAxes axes;  // how the screen shows the floor

  // The progress displays within reach [units] of where on the floor, added up.
  float FillNear(Platform::Vector3 where, float reach) const {
    float fill = 0.0f;
    for (const SeenFill& seen : fills) {
      if (FlatDistance(seen.where, where) <= reach) fill += seen.fill;
    }
    return fill;
  }
  // The things lying within reach [units] of where on the floor, added up.
  int GoodsNear(Platform::Vector3 where, float reach) const {
    int things = 0;
    for (const SeenGoods& seen : goods) {
      if (FlatDistance(seen.where, where) <= reach) things += seen.things;
    }
    return things;
  }
};

}  // namespace App::Autoplay
