/*
 * Runs the purchase demo once from prepared prefs and scripted input, then judges its last frame
 * in two ways. The state dump gives the floor, the popup's texts and its rectangles, and the
 * screenshot shows which wall colours reached the screen. The popup's rectangle links the two,
 * since the mint area is judged by where it lies against it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowShot.h"

// The purchase demo in a window on a virtual display, upstairs: the first
// interior stage just bought, its style popup open and the mint walls tried.
TEST(InteriorPopupScreenshotTest, ThePopupOffersEveryStyleWithItsPriceWhileTheTriedWallsShowAboveIt) {
#ifndef LOAFLINE_HAS_WINDOW
  GTEST_SKIP() << "built without the window";
#endif
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  TempFolder folder;
  const std::string picture = (folder / "interior-popup.png").string();
  // The last argument puts xvfb-run in front of the binary. A failed run stops the test here,
  // before its state and picture are read.
  ASSERT_EQ(RunLoafline({"--scene", SourcePath("assets/scenes/purchase-demo.json"), "--prefs",
                         SourcePath("tests/e2e/interior-popup-prefs.json"), "--input",
                         SourcePath("tests/e2e/interior-popup-input.json"), "--data-dir", (folder / "data").string(),
                         "--frames", "600", "--screenshot", picture, "--dump-state", (folder / "state.json").string()},
                        folder / "run.log", "xvfb-run -a -s '-screen 0 1280x720x24'"),
            0)
      << ReadTextFile(folder / "run.log");
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  EXPECT_EQ(state["floors"]["current"], 1);
  EXPECT_EQ(state["interior"]["popupShown"], true);
  EXPECT_EQ(state["interior"]["stages"][0]["shownVariants"], nlohmann::json::array({1})) << "the mint walls, tried";

  const nlohmann::json* background = OverlayElement(state, "image", "StyleBackground");
  ASSERT_NE(background, nullptr);
  const ScreenRect panel = RectOf(*background);
  const char* prices[] = {"Free", "150", "300"};
  for (int i = 0; i < 3; ++i) {
    const std::string slot = std::to_string(i);
    const nlohmann::json* price = OverlayElement(state, "label", "StylePrice" + slot);
    ASSERT_NE(price, nullptr) << slot;
    EXPECT_EQ((*price)["text"], prices[i]);
    // Held as std::string so that the == below compares text and not pointers. For slot 1 the
    // names looked up are PreviewStyle1 and BuyStyle1.
    for (const std::string button : {"PreviewStyle", "BuyStyle"}) {
      const nlohmann::json* element = OverlayElement(state, "button", button + slot);
      ASSERT_NE(element, nullptr) << button << slot;
      EXPECT_TRUE(panel.Contains(RectOf(*element))) << button << slot << " inside the popup";
      EXPECT_EQ((*element)["text"], button == "BuyStyle" ? "Buy" : "Try");
    }
  }
  const nlohmann::json* close = OverlayElement(state, "button", "CloseStylePopup");
  ASSERT_NE(close, nullptr);
  EXPECT_EQ((*close)["text"], "Close");

  // The popup leaves the room above it in view: the tried walls show there,
  // the rose ones only as their small swatch.
  const Centroid mint = FindColour(picture, "#a8d8c0");
  const Centroid rose = FindColour(picture, "#e8a5b0");
  EXPECT_GE(mint.count, 10000);
  // Picture rows count downwards, so a smaller y is higher up. The centroid is an average, which
  // leaves room for some mint inside the popup as well.
  EXPECT_LT(mint.y, panel.y) << "mostly above the popup";
  // An upper bound and not zero, because the rose swatch in the popup is in the picture too.
  EXPECT_LT(rose.count, 8000);
  EXPECT_GE(FindColour(picture, "#2f6fff").count, 100) << "the player stands in view";
}
