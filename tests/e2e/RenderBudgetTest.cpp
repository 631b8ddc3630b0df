#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

bool HaveVirtualDisplay() { return std::system("command -v xvfb-run > /dev/null 2>&1") == 0; }

struct Budget {
  int width;
  int height;
  std::int64_t triangles;  // most a frame may submit
  const char* msaa;        // --msaa, or empty for the renderer's default
};

void PrintTo(const Budget& budget, std::ostream* out) {
  *out << budget.width << "x" << budget.height << " at most " << budget.triangles << " triangles";
}

class RenderBudgetTest : public testing::TestWithParam<Budget> {};

}  // namespace

// The late-game bakery, its lines filled after a minute of play: the frame
// it shows submits no more triangles than the budget of the window's shape,
// in a handful of draw calls, and draws with the anti-aliasing asked for (a
// software renderer's default being none). Counts are deterministic on the
// steady clock of a screenshot run; times are for the benchmarks.
TEST_P(RenderBudgetTest, TheLateBakeryStaysWithinItsBudget) {
#ifndef LOAFLINE_HAS_WINDOW
  GTEST_SKIP() << "built without the window";
#endif
  if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is missing (package xvfb)";
  const Budget budget = GetParam();
  TempFolder folder;
  std::vector<std::string> arguments = {
      "--prefs", SourcePath("assets/scenes/bakery-late-prefs.json"), "--size",
      std::to_string(budget.width) + "x" + std::to_string(budget.height), "--fps", "3", "--frames", "180",
      "--data-dir", (folder / "data").string(), "--screenshot", (folder / "shot.png").string(), "--dump-state",
      (folder / "state.json").string()};
  if (*budget.msaa) arguments.insert(arguments.end(), {"--msaa", budget.msaa});
  const int status = RunLoafline(arguments, folder / "run.log", "xvfb-run -a -s '-screen 0 1920x1920x24'");
  ASSERT_EQ(status, 0) << ReadTextFile(folder / "run.log");

  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  const nlohmann::json& render = state["render"];
  EXPECT_LE(render["triangles"].get<std::int64_t>(), budget.triangles) << render.dump();
  EXPECT_GT(render["triangles"].get<std::int64_t>(), 5000) << "the bakery is drawn: " << render.dump();
  EXPECT_LE(render["drawCalls"].get<int>(), 40) << render.dump();

  const std::string renderer = render["renderer"];
  const bool software = renderer.find("llvmpipe") != std::string::npos ||
                        renderer.find("softpipe") != std::string::npos || renderer.find("swrast") != std::string::npos;
  const int asked = *budget.msaa ? std::atoi(budget.msaa) : (software ? 0 : 4);
  EXPECT_EQ(state["settings"]["antiAliasing"], asked);
  EXPECT_EQ(state["settings"]["toggles"][3], asked > 0) << "the \"Smooth edges\" switch shows it";
  EXPECT_LE(render["antiAliasing"].get<int>(), asked) << "at most what the driver offers";
  EXPECT_FALSE(state["prefs"].contains("antiAliasingSamples")) << "a default or a flag is no stored choice";
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, RenderBudgetTest,
                         testing::Values(Budget{1280, 720, 60000, ""}, Budget{720, 1280, 90000, "2"},
                                         Budget{1920, 1080, 90000, ""}),
                         [](const testing::TestParamInfo<Budget>& shape) {
                           return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });
