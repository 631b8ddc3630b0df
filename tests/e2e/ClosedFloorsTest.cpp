#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// The joystick held one way, in screen terms: toward an edge or a corner of the floor.
struct Heading {
  const char* name;
  double x;
  double y;
};
constexpr Heading kHeadings[] = {{"up", 0, 1},          {"down", 0, -1},        {"left", -1, 0},
                                 {"right", 1, 0},       {"up-left", -0.7, 0.7}, {"up-right", 0.7, 0.7},
                                 {"down-left", -0.7, -0.7}, {"down-right", 0.7, -0.7}};
constexpr double kHold = 20.0;  // [s]

// The bakery late in the game (the stairs bought), the player walked upstairs
// first when asked, then the joystick held one way for 20 s.
nlohmann::json Walk(const Heading& heading, bool upstairs, TempFolder& folder) {
  // Right to the side wall, back a step to the stairs' middle, up the stairs:
  // on the upper floor after 14 s.
  const double start = upstairs ? 16.0 : 0.5;
  nlohmann::json events = nlohmann::json::array();
  if (upstairs) {
    events = {{{"time", 0.0}, {"joystick", {1, 0}}},
              {{"time", 5.5}, {"joystick", {-1, 0}}},
              {{"time", 5.8}, {"joystick", {0, 1}}},
              {{"time", 12.0}, {"joystick", {0, 0}}}};
  }
  events.push_back({{"time", start}, {"joystick", {heading.x, heading.y}}});
  const auto input = folder.Write("input.json", nlohmann::json{{"events", events}}.dump());
  const auto state = folder / "state.json";
  const int status = RunLoafline({"--headless", "--prefs", SourcePath("assets/scenes/bakery-late-prefs.json"), "--data-dir",
                                  (folder / "data").string(), "--input", input.string(), "--seconds",
                                  std::to_string(start + kHold), "--dump-state", state.string()},
                                 folder / "out.log");
  EXPECT_EQ(status, 0) << ReadTextFile(folder / "out.log");
  return ReadJsonFile(state);
}

}  // namespace

// Walls close every open edge of both floors: however long the joystick is
// held toward an edge or a corner, the player stays on the floor, and the
// guard that would put it back never has to.
TEST(ClosedFloorsTest, HoldingTheJoystickTowardAnyEdgeOrCornerKeepsThePlayerOnTheFloor) {
  for (const bool upstairs : {false, true}) {
    for (const Heading& heading : kHeadings) {
      const std::string what = std::string(upstairs ? "upstairs, " : "ground floor, ") + heading.name;
      TempFolder folder;
      const nlohmann::json state = Walk(heading, upstairs, folder);
      const auto& guard = state["floorGuards"][0];
      EXPECT_TRUE(guard["onFloor"].get<bool>()) << what << ": " << state["player"].dump();
      EXPECT_EQ(guard["returns"], 0) << what;
      EXPECT_LT(std::abs(state["player"]["position"][1].get<double>()), 0.05) << what << ": stands on the floor";
      if (upstairs && heading.y > 0) {
        EXPECT_EQ(state["floors"]["current"], 1) << what << ": went upstairs first";
      }
    }
  }
}
