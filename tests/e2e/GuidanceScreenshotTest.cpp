/*
 * Checks what the guidance demo draws by running the built binary under xvfb-run and reading back
 * what the run leaves behind. The fixture skips where no window can open; otherwise Shoot plays a
 * set number of frames and returns the dumped state, with a screenshot beside it under the same
 * name. Texts, switches and rectangles are judged from the state, while the compass arrow's
 * direction is judged from coloured areas in the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/wait.h>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowShot.h"

// The guidance demo in a window on a virtual display: pictures of the
// tutorial's first step with the compass pointing, and of the settings panel.

namespace {

class GuidanceScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef LOAFLINE_HAS_WINDOW
    GTEST_SKIP() << "built without the window";
#endif
    // A skip raised in SetUp keeps the test body from running, so Shoot is not reached without
    // xvfb-run.
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  }

  // Writes frame `frames` of the demo to name.png and the state to name.json.
  nlohmann::json Shoot(const std::string& name, int frames, const std::string& input = "") {
    // Paths stand in single quotes so that the shell keeps one with spaces as a single argument.
    std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(LOAFLINE_BINARY) + "' --scene '" +
                          SourcePath("assets/scenes/guidance-demo.json") + "' --data-dir '" +
                          (folder / (name + "-data")).string() + "' --frames " + std::to_string(frames) +
                          " --screenshot '" + Picture(name) + "' --dump-state '" + (folder / (name + ".json")).string() +
                          "'";
    if (!input.empty()) command += " --input '" + SourcePath("tests/e2e/" + input) + "'";
    command += " > '" + (folder / (name + ".log")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, so the exit code means something only once WIFEXITED has
    // ruled out an end by signal. This is an EXPECT because gtest's ASSERT macros return without a
    // value, which a function returning json can't do.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return ReadJsonFile(folder / (name + ".json"));
  }
  std::string Picture(const std::string& name) const { return (folder / (name + ".png")).string(); }
  TempFolder folder;
};

}  // namespace

TEST_F(GuidanceScreenshotTest, TheFirstStepShowsItsTextAndTheCompassPointsAtTheTables) {
  // 200 frames: the camera has shown the tables and is back with the player.
  const nlohmann::json state = Shoot("tutorial", 200);
  const nlohmann::json* text = OverlayElement(state, "label", "TutorialText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["text"], "Buy a table for your guests");
  EXPECT_EQ(state["compass"]["targetName"], "Tables");
  EXPECT_EQ(state["compass"]["visible"], true);

  const Centroid player = FindColour(Picture("tutorial"), "#2f6fff");
  const Centroid compass = FindColour(Picture("tutorial"), "#ff8c1a");
  const nlohmann::json* tables = OverlayElement(state, "worldLabel", "Tables");
  ASSERT_NE(tables, nullptr);
  ASSERT_GE(player.count, 500);
  ASSERT_GE(compass.count, 100) << "the compass arrow is on the screen";
  // The rectangle's centre is what compares with a centroid: x 300 and width 80 give 340.
  const float tablesX = RectOf(*tables).x + RectOf(*tables).w / 2.0f;
  // The check after this one relies on it: an arrow pointing left is right only while the tables
  // are on that side.
  ASSERT_LT(tablesX, player.x) << "the tables lie left of the player on the screen";
  EXPECT_LT(compass.x, player.x - 20.0) << "the arrow reaches out towards them";
}

TEST_F(GuidanceScreenshotTest, TheSettingsPanelShowsItsSwitchesAndNothingCoversIt) {
  const nlohmann::json state = Shoot("settings", 60, "guidance-settings-input.json");
  EXPECT_EQ(state["settings"]["toggles"], nlohmann::json::array({true, false, true}));
  EXPECT_EQ(state["prefs"]["musicSourceSaves"], 0);
  const nlohmann::json* background = OverlayElement(state, "image", "SettingsBackground");
  ASSERT_NE(background, nullptr);
  const ScreenRect panel = RectOf(*background);
  for (const char* toggle : {"VibrationToggle", "MusicToggle", "AllSoundToggle"}) {
    const nlohmann::json* element = OverlayElement(state, "toggle", toggle);
    ASSERT_NE(element, nullptr) << toggle;
    EXPECT_TRUE(panel.Contains(RectOf(*element))) << toggle << " inside the panel";
    EXPECT_TRUE((*element)["interactable"].get<bool>()) << toggle;
  }
  for (const auto& element : state["overlay"]["elements"]) {
    const std::string kind = element["kind"];
    if (kind != "button" && kind != "toggle" && kind != "label") continue;
    const ScreenRect rect = RectOf(element);
    // A control wholly inside counts as the panel's own, and one wholly outside passes the next
    // check, so what fails is a control that overlaps the panel without fitting in it.
    if (panel.Contains(rect)) continue;
    EXPECT_FALSE(panel.Overlaps(rect)) << element["object"] << " covers the settings panel";
  }
}
