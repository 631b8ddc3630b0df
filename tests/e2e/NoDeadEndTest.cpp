#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// What the bakery tells a player who holds the wrong things: a restart
// mid-tutorial (the stack and the tables' trash are gone, the step stays),
// full hands at a supply; and the pads that show where standing counts.

namespace {

// The bakery started with prefs (a JSON object) and run for frames, scripted
// by input when given; its state dump.
nlohmann::json Play(TempFolder& folder, const std::string& prefs, const std::string& frames,
                    const std::string& input = {}) {
  std::vector<std::string> arguments{"--headless", "--data-dir", (folder / "data").string(), "--frames", frames,
                                     "--dump-state", (folder / "state.json").string()};
  if (!prefs.empty()) arguments.insert(arguments.end(), {"--prefs", prefs});
  if (!input.empty()) arguments.insert(arguments.end(), {"--input", folder.Write("input.json", input).string()});
  EXPECT_EQ(RunLoafline(arguments, folder / "out.log"), 0) << ReadTextFile(folder / "out.log");
  return ReadJsonFile(folder / "state.json");
}

}  // namespace

TEST(NoDeadEndTest, ARestartAtAStepThatNeedsGoodsAsksForThemFirstAndPointsWhereToGetThem) {
  const struct {
    int step;
    const char* text;
    const char* asking;
    const char* target;  // where the marker and compass point
  } cases[] = {
      {4, "Take flour from the pallet first", "need", "FlourPallet"},
      {7, "Take a baguette tray from the shelf first", "need", "TrayShelf"},
      {9, "Take the baguettes out of the oven first", "need", "OvenRack"},
      {13, "Take coffee beans from the sacks first", "need", "CoffeeSacks"},
      // Nobody queues at the cash desk or sits at a table after a restart, and
      // nothing lies on the way to the counters here: the line starts from its first place.
      {10, "Take flour from the pallet to the mixer: it makes the dough", "serve", "FlourPallet"},
      {14, "Take coffee beans from the sacks to the coffee machine: it makes hot coffee", "serve", "CoffeeSacks"},
      {15, "Take coffee beans from the sacks to the coffee machine: it makes hot coffee", "serve", "CoffeeSacks"},
      {16, "Take coffee beans from the sacks to the coffee machine: it makes hot coffee", "serve", "CoffeeSacks"},
      {3, "Take flour from the pallet", "step", "FlourPallet"},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    const auto prefs = folder.Write("prefs.json", "{\"_currentStep\": " + std::to_string(c.step) + "}");
    const nlohmann::json state = Play(folder, prefs.string(), "2");
    const auto& guide = state["tutorialGuide"];
    EXPECT_EQ(guide["text"], c.text) << c.step;
    EXPECT_EQ(guide["asking"], c.asking) << c.step;
    EXPECT_EQ(guide["target"]["name"], c.target) << c.step;
    EXPECT_EQ(state["compass"]["targetName"], c.target) << c.step;
    EXPECT_EQ(state["tutorial"]["step"], c.step) << "the step itself stays";
  }
}

// A restart while the tutorial waits for a guest to eat: the line leads
// along the coffee corner from what lies there, sends the player behind the
// cash desk while a guest queues to pay (before a cashier is hired nobody
// else does), and the step is done soon after.
TEST(NoDeadEndTest, ARestartWhileWaitingForAGuestLeadsToTheGuestAndTheCashDesk) {
  TempFolder folder;
  const auto events = folder / "events.jsonl";
  ASSERT_EQ(RunLoafline({"--headless", "--autoplay", "--data-dir", (folder / "data").string(), "--prefs",
                         SourcePath("tests/e2e/coffee-wait-prefs.json"), "--seconds", "120", "--events", events.string()},
                        folder / "out.log"),
            0)
      << ReadTextFile(folder / "out.log");
  std::vector<std::string> lines;  // "asking target: text", as the line changed
  double cleared = -1.0;           // [s] when the step after the wait began
  std::istringstream stream(ReadTextFile(events));
  for (std::string text; std::getline(stream, text) && cleared < 0.0;) {
    const nlohmann::json event = nlohmann::json::parse(text);
    if (event["event"] == "tutorialLine") {
      lines.push_back(event["asking"].get<std::string>() + " " + event.value("target", "") + ": " +
                      event["text"].get<std::string>());
    }
    if (event["event"] == "tutorialStep" && event["index"] == 16) cleared = event["time"].get<double>();
  }
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.front(), "serve CoffeeShelf: Take hot coffee to the coffee counter: a guest with coffee sits at the table");
  EXPECT_NE(std::find(lines.begin(), lines.end(), "pay CashierZone: A guest waits to pay: stand behind the cash desk"),
            lines.end());
  EXPECT_GT(cleared, 0.0) << "the table was cleared within two minutes";
}

TEST(NoDeadEndTest, FullHandsAtASupplyShowTheHintAndTheBinTakesThemFromTheFirstStep) {
  // Late in the game: left along the floor and up into the flour pallet, then standing there.
  const std::string toFlour =
      R"({"events": [{"time": 0, "joystick": [-1, 0]}, {"time": 4.0, "joystick": [0, 1]}, {"time": 6.9, "joystick": [0, 0]}]})";
  TempFolder late;
  const nlohmann::json full = Play(late, SourcePath("assets/scenes/bakery-late-prefs.json"), "840", toFlour);
  EXPECT_TRUE(full["handsFullHint"]["shown"].get<bool>()) << full["bags"].dump();
  EXPECT_EQ(full["handsFullHint"]["text"],
            "Your hands are full: bring goods where they are needed, or drop them in the bin");
  TempFolder walking;
  const nlohmann::json onTheWay = Play(walking, SourcePath("assets/scenes/bakery-late-prefs.json"), "120", toFlour);
  EXPECT_FALSE(onTheWay["handsFullHint"]["shown"].get<bool>()) << "empty hands on the way";

  // The first step's scene switches no collider off: the bin is on from the start.
  const nlohmann::json scene = nlohmann::json::parse(ReadTextFile(SourcePath("assets/scenes/bakery.json")), nullptr, true, true);
  for (const auto& object : scene["objects"]) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
      if (component.value("type", "") != "TutorialManager") continue;
      for (const auto& step : component["tutorialSteps"]) {
        EXPECT_FALSE(step.contains("disableCollider")) << step.dump();
      }
    }
  }
}

TEST(NoDeadEndTest, EveryPadIsExactlyItsTriggerOnTheFloor) {
  TempFolder folder;
  const nlohmann::json state = Play(folder, SourcePath("assets/scenes/bakery-late-prefs.json"), "2");
  ASSERT_GE(state["pads"].size(), 30u);
  for (const auto& pad : state["pads"]) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(pad["drawn"][i].get<double>(), pad["trigger"][i].get<double>(), 1e-3) << pad.dump();
    }
  }
}
