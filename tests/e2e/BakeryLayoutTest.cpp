#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <future>
#include <string>
#include <vector>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

struct Rect {
  double x, y, w, h;
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  bool Inside(const Rect& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
};

Rect RectOf(const nlohmann::json& value) { return {value[0], value[1], value[2], value[3]}; }

bool IsScreenElement(const nlohmann::json& element) {
  const std::string kind = element["kind"];
  return kind == "label" || kind == "image" || kind == "button" || kind == "toggle" || kind == "slider";
}

// One moment of the bakery in a window: how it is reached, and what the dump holds then.
struct Moment {
  const char* name;
  std::vector<std::string> flags;
  const char* glide = nullptr;  // the camera's glide then, where the moment is chosen for it
  const char* line = nullptr;   // a screen line that has just come up then, where the moment is chosen for it
};

class BakeryLayoutTest : public ::testing::TestWithParam<const char*> {};

}  // namespace

// The bakery while the camera glides to the first step's target (out: delay
// 0.5 s, 0.8 s on the way; then held), in its first seconds after the glide
// back, on the frame a hint line comes up under the banner (the free part
// shrinks after the camera has moved that step), three minutes into the
// autoplay's game and in the late game: no two
// world labels that show overlap, none lies on the screen interface, and the
// player (and the step's target while the camera glides to it) stand inside
// the free part of the screen.
TEST_P(BakeryLayoutTest, LabelsNeverCollideAndThePlayerStaysInTheFreePart) {
#ifndef LOAFLINE_HAS_WINDOW
  GTEST_SKIP() << "built without the window";
#endif
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing (package xvfb)";
  const std::string size = GetParam();
  const std::vector<Moment> moments{
      {"on the way to the first target", {"--frames", "70"}, "out"},
      {"arrived at the first target", {"--frames", "80"}, "holding"},
      {"first seconds", {"--fast-forward", "4", "--frames", "30"}},
      {"a line comes up", {"--autoplay", "--fast-forward", "66.9", "--frames", "4"}, nullptr, "HintText"},
      {"three minutes", {"--autoplay", "--fast-forward", "180", "--frames", "30"}},
      {"late game", {"--prefs", SourcePath("assets/scenes/bakery-late-prefs.json"), "--fast-forward", "60", "--frames", "30"}}};
  TempFolder folder;
  std::vector<std::future<int>> runs;
  for (std::size_t i = 0; i < moments.size(); ++i) {
    std::vector<std::string> arguments{"--size", size, "--data-dir", (folder / ("data" + std::to_string(i))).string(),
                                       "--dump-state", (folder / ("state" + std::to_string(i) + ".json")).string(),
                                       // A screenshot puts the drawn frames on the steady clock too, so
                                       // each moment is the same game time however fast the machine draws.
                                       "--screenshot", (folder / ("shot" + std::to_string(i) + ".png")).string()};
    arguments.insert(arguments.end(), moments[i].flags.begin(), moments[i].flags.end());
    // One after the other: virtual displays started in the same instant can
    // pick the same number, and one run's display then closes under another.
    runs.push_back(std::async(std::launch::deferred, [arguments, log = folder / ("run" + std::to_string(i) + ".log")] {
      return RunLoafline(arguments, log, "LP_NUM_THREADS=2 xvfb-run -a -s '-screen 0 1920x1920x24'");
    }));
  }
  for (std::size_t i = 0; i < moments.size(); ++i) {
    SCOPED_TRACE(std::string(moments[i].name) + " at " + size);
    const std::string index = std::to_string(i);
    ASSERT_EQ(runs[i].get(), 0) << ReadTextFile(folder / ("run" + index + ".log"));
    const nlohmann::json state = ReadJsonFile(folder / ("state" + index + ".json"));
    const nlohmann::json& overlay = state["overlay"];
    const Rect free = RectOf(overlay["free"]);

    std::vector<Rect> interface;
    std::vector<std::pair<Rect, std::string>> labels;
    for (const auto& element : overlay["elements"]) {
      const Rect rect = RectOf(element["rect"]);
      // An image a couple of points across is a spot effects start from, not something to read.
      if (IsScreenElement(element) && rect.w > 2 && rect.h > 2) interface.push_back(rect);
      if (element["kind"] == "worldLabel" && element["opacity"] > 0.2) labels.push_back({rect, element.dump()});
    }
    EXPECT_GE(labels.size(), 2u) << "the bakery's labels are in view";
    if (moments[i].line) {
      const auto& elements = overlay["elements"];
      const auto isLine = [&](const nlohmann::json& element) { return element["object"] == moments[i].line; };
      EXPECT_TRUE(std::any_of(elements.begin(), elements.end(), isLine))
          << "the moment is the frame " << moments[i].line
          << " comes up in: where the autoplay's game has changed, find that frame again";
    }
    for (std::size_t a = 0; a < labels.size(); ++a) {
      for (std::size_t b = a + 1; b < labels.size(); ++b) {
        EXPECT_FALSE(labels[a].first.Overlaps(labels[b].first)) << labels[a].second << "\n" << labels[b].second;
      }
      for (const Rect& screen : interface) EXPECT_FALSE(labels[a].first.Overlaps(screen)) << labels[a].second;
    }
    ASSERT_FALSE(overlay["player"].is_null());
    EXPECT_TRUE(RectOf(overlay["player"]).Inside(free)) << overlay["player"] << " in " << overlay["free"];
    const nlohmann::json& camera = state["camera"];
    if (moments[i].glide) {
      EXPECT_EQ(camera["glide"], moments[i].glide);
    }
    // The step's target, from when the camera has it in sight on its way
    // there (at once where it shows when the glide begins) to the glide back.
    const nlohmann::json stepTarget = state.value(nlohmann::json::json_pointer("/tutorial/target/name"), nlohmann::json());
    const bool glidesToStepTarget = !stepTarget.is_null() && camera["temporaryTarget"] == stepTarget &&
                                    (camera["glide"] == "out" || camera["glide"] == "holding");
    if (glidesToStepTarget && camera["targetSlack"] == nlohmann::json::array({0.0, 0.0})) {
      ASSERT_FALSE(overlay["target"].is_null()) << "the camera holds the target";
      EXPECT_TRUE(RectOf(overlay["target"]).Inside(free)) << overlay["target"] << " in " << overlay["free"];
    }
    if (moments[i].glide && std::string(moments[i].glide) == "holding") {
      EXPECT_TRUE(glidesToStepTarget) << camera;
      EXPECT_EQ(camera["targetSlack"], nlohmann::json::array({0.0, 0.0})) << "arrived: wholly in sight";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, BakeryLayoutTest, ::testing::Values("1280x720", "1920x1080", "800x600", "720x1280"),
                         [](const testing::TestParamInfo<const char*>& shape) {
                           std::string name = shape.param;
                           for (char& c : name) c = c == 'x' ? '_' : c;
                           return "Window" + name;
                         });
