/*
 * Runs the game once per window size on a virtual display, feeding it a recorded walk, and checks
 * the layout from the overlay section of the state dump it leaves. Rectangles come as four
 * numbers, x, y, width and height, and are compared in window pixels. Each size gets its own
 * temporary folder, so no run sees another's data. A failed ASSERT ends the whole test, leaving
 * later sizes untried.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

struct Rect {
  double x, y, w, h;
  bool Inside(double width, double height) const { return x >= 0 && y >= 0 && x + w <= width && y + h <= height; }
  // Strict comparisons: rectangles that only share an edge do not overlap, so x 0 with width 10 is
  // clear of one starting at x 10.
  bool Overlaps(const Rect& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
};

Rect RectOf(const nlohmann::json& value) { return {value[0], value[1], value[2], value[3]}; }

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

}  // namespace

// The slice in a window of each shape, the player walked into the flour
// supply: the HUD and every place's label are inside the window, no world
// label covers the player, and the supply's label, where the player stands,
// is faded.
TEST(WindowLayoutTest, TheSliceReadsAtEveryWindowShape) {
#ifndef LOAFLINE_HAS_WINDOW
  GTEST_SKIP() << "built without the window";
#endif
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is missing (package xvfb)";
  for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{800, 600},
                                      std::pair{480, 320}}) {
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    SCOPED_TRACE(size);
    TempFolder folder;
    // The virtual screen is 1920 square so that both the 1280 wide and the 1280 high window fit on
    // it.
    const int status = RunLoafline(
        {"--scene", SourcePath("assets/scenes/slice.json"), "--input", SourcePath("tests/e2e/slice-walk-input.json"),
         "--size", size, "--frames", "150", "--data-dir", (folder / "data").string(), "--screenshot",
         (folder / "shot.png").string(), "--dump-state", (folder / "state.json").string()},
        folder / "run.log", "xvfb-run -a -s '-screen 0 1920x1920x24'");
    ASSERT_EQ(status, 0) << ReadTextFile(folder / "run.log");
    const nlohmann::json overlay = ReadJsonFile(folder / "state.json")["overlay"];
    ASSERT_EQ(overlay["screen"], nlohmann::json::array({width, height}));
    ASSERT_FALSE(overlay["player"].is_null()) << "the player is in view";
    const Rect player = RectOf(overlay["player"]);
    EXPECT_TRUE(player.Inside(width, height));

    std::map<std::string, const nlohmann::json*> byObject;
    for (const auto& element : overlay["elements"]) {
      // Points into overlay, which must outlive the map; if two elements name the same object, the
      // last one wins.
      byObject[element["object"]] = &element;
      if (element["kind"] == "worldLabel") {
        EXPECT_FALSE(RectOf(element["rect"]).Overlaps(player)) << element.dump();
      }
    }
    for (const char* object : {"MoneyLabel", "ControlsHint", "FlourSupplySign", "FlourShelfSign", "TrashBinSign"}) {
      // Must come before the lookup below, since operator[] would insert a null pointer for a
      // missing name.
      ASSERT_TRUE(byObject.count(object)) << object << " is not on the screen: " << overlay.dump();
      EXPECT_TRUE(RectOf((*byObject[object])["rect"]).Inside(width, height)) << byObject[object]->dump();
    }
    // An element without an opacity counts as 1.0, so it fails here but passes the next check.
    EXPECT_LT(byObject["FlourSupplySign"]->value("opacity", 1.0), 1.0) << "the player stands in the supply";
    EXPECT_EQ(byObject["FlourShelfSign"]->value("opacity", 1.0), 1.0);
  }
}
