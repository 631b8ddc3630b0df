#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// The guidance demo in a window on a virtual display: pictures of the
// tutorial's first step with the compass pointing, and of the settings panel.

namespace {

struct Rect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool Contains(const Rect& o) const { return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h; }
};

struct Centroid {
  double x = -1.0, y = -1.0;
  long count = 0;
};

// The overlay element of that object and kind in a window run's state dump.
const nlohmann::json* Element(const nlohmann::json& state, const std::string& kind, const std::string& object) {
  for (const auto& element : state["overlay"]["elements"]) {
    if (element["kind"] == kind && element["object"] == object) return &element;
  }
  return nullptr;
}

Rect RectOf(const nlohmann::json& element) {
  const auto& r = element["rect"];
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

class GuidanceScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef LOAFLINE_HAS_WINDOW
    GTEST_SKIP() << "built without the window";
#endif
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  }

  // Writes frame `frames` of the demo to name.png and the state to name.json.
  nlohmann::json Shoot(const std::string& name, int frames, const std::string& input = "") {
    std::string command = "xvfb-run -a -s '-screen 0 1280x720x24' '" + std::string(LOAFLINE_BINARY) + "' --scene '" +
                          SourcePath("assets/scenes/guidance-demo.json") + "' --data-dir '" +
                          (folder / (name + "-data")).string() + "' --frames " + std::to_string(frames) +
                          " --screenshot '" + Picture(name) + "' --dump-state '" + (folder / (name + ".json")).string() +
                          "'";
    if (!input.empty()) command += " --input '" + SourcePath("tests/e2e/" + input) + "'";
    command += " > '" + (folder / (name + ".log")).string() + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return ReadJsonFile(folder / (name + ".json"));
  }
  std::string Picture(const std::string& name) const { return (folder / (name + ".png")).string(); }
  // Where a colour shows in a picture, under any light (tools/pngcheck).
  static Centroid Find(const std::string& picture, const std::string& colour) {
    const std::string pngcheck = std::filesystem::path(LOAFLINE_BINARY).parent_path() / "pngcheck";
    FILE* pipe = popen(("'" + pngcheck + "' '" + picture + "' '" + colour + "'").c_str(), "r");
    Centroid found;
    if (!pipe) return found;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
      std::istringstream words(line);
      std::string key, name;
      words >> key;
      if (key == "centroid") words >> name >> found.x >> found.y >> found.count;
    }
    pclose(pipe);
    return found;
  }

  TempFolder folder;
};

}  // namespace

TEST_F(GuidanceScreenshotTest, TheFirstStepShowsItsTextAndTheCompassPointsAtTheTables) {
  // 200 frames: the camera has shown the tables and is back with the player.
  const nlohmann::json state = Shoot("tutorial", 200);
  const nlohmann::json* text = Element(state, "label", "TutorialText");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ((*text)["text"], "Buy a table for your guests");
  EXPECT_EQ(state["compass"]["targetName"], "Tables");
  EXPECT_EQ(state["compass"]["visible"], true);

  const Centroid player = Find(Picture("tutorial"), "#2f6fff");
  const Centroid compass = Find(Picture("tutorial"), "#ff8c1a");
  const nlohmann::json* tables = Element(state, "worldLabel", "Tables");
  ASSERT_NE(tables, nullptr);
  ASSERT_GE(player.count, 500);
  ASSERT_GE(compass.count, 100) << "the compass arrow is on the screen";
  const float tablesX = RectOf(*tables).x + RectOf(*tables).w / 2.0f;
  ASSERT_LT(tablesX, player.x) << "the tables lie left of the player on the screen";
  EXPECT_LT(compass.x, player.x - 20.0) << "the arrow reaches out towards them";
}

TEST_F(GuidanceScreenshotTest, TheSettingsPanelShowsItsSwitchesAndNothingCoversIt) {
  const nlohmann::json state = Shoot("settings", 60, "guidance-settings-input.json");
  EXPECT_EQ(state["settings"]["toggles"], nlohmann::json::array({true, false, true}));
  EXPECT_EQ(state["prefs"]["musicSourceSaves"], 0);
  const nlohmann::json* background = Element(state, "image", "SettingsBackground");
  ASSERT_NE(background, nullptr);
  const Rect panel = RectOf(*background);
  for (const char* toggle : {"VibrationToggle", "MusicToggle", "AllSoundToggle"}) {
    const nlohmann::json* element = Element(state, "toggle", toggle);
    ASSERT_NE(element, nullptr) << toggle;
    EXPECT_TRUE(panel.Contains(RectOf(*element))) << toggle << " inside the panel";
    EXPECT_TRUE((*element)["interactable"].get<bool>()) << toggle;
  }
  for (const auto& element : state["overlay"]["elements"]) {
    const std::string kind = element["kind"];
    if (kind != "button" && kind != "toggle" && kind != "label") continue;
    const Rect rect = RectOf(element);
    if (panel.Contains(rect)) continue;
    EXPECT_FALSE(panel.Overlaps(rect)) << element["object"] << " covers the settings panel";
  }
}
