#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ReportRows.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// The tutorial steps the report's "step" rows name, in order, with their game times.
std::vector<ReportRow> StepRows(const std::string& report) {
  std::vector<ReportRow> rows = ReadReportRows(report);
  std::erase_if(rows, [](const ReportRow& row) { return row.event != "step"; });
  return rows;
}

}  // namespace

// The game as it ships: plain loafline opens the bakery, and the autoplay,
// playing only through the joystick and the screen's buttons, takes a fresh
// save through every tutorial step to the last one.
TEST(BakeryTest, TheAutoplayTakesAFreshSaveThroughEveryTutorialStep) {
  TempFolder folder;
  const int status = RunLoafline({"--headless", "--autoplay", "--data-dir", (folder / "data").string(), "--seconds", "600",
                                  "--report", (folder / "report.csv").string(), "--dump-state",
                                  (folder / "state.json").string()},
                                 folder / "out.log");
  const std::string output = ReadTextFile(folder / "out.log");
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("Tutorial finished at"), std::string::npos) << output;

  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  EXPECT_EQ(state["tutorial"]["step"], 27) << state["tutorial"].dump();
  EXPECT_EQ(state["prefs"]["_currentStep"], 27);

  const std::vector<ReportRow> rows = StepRows(ReadTextFile(folder / "report.csv"));
  ASSERT_EQ(rows.size(), 27u) << "steps 1 to 27 each once, after the start at step 0";
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].step, static_cast<int>(i) + 1);
    if (i > 0) {
      EXPECT_GE(rows[i].time, rows[i - 1].time);
    }
  }
  EXPECT_LE(rows.back().time, 25 * 60.0) << "the tutorial ends within 25 minutes of play";
}

// The same flags and data play the same game whatever the memory layout: a
// report, a longer data folder name and an allocator that hands freed memory
// back in another order each move the heap's addresses, so anything decided
// by an address (a set of objects that outlives some of them) shows as a
// different final state in one layout or another.
TEST(BakeryTest, TheAutoplayPlaysTheSameGameWhereverItsObjectsLieInMemory) {
  struct Layout {
    const char* what;
    bool report;
    std::string dataName;
    std::string launcher;
  };
  const std::string noCache = "env GLIBC_TUNABLES=glibc.malloc.tcache_count=0";
  const auto play = [](const Layout& layout) {
    TempFolder folder;
    std::vector<std::string> arguments{"--headless", "--autoplay", "--seed", "4", "--seconds", "200", "--data-dir",
                                       (folder / layout.dataName).string(), "--dump-state",
                                       (folder / "state.json").string()};
    if (layout.report) arguments.insert(arguments.end(), {"--report", (folder / "report.csv").string()});
    EXPECT_EQ(RunLoafline(arguments, folder / "out.log", layout.launcher), 0) << ReadTextFile(folder / "out.log");
    return ReadTextFile(folder / "state.json");
  };
  const std::string plain = play({"plain", false, "data", ""});
  ASSERT_FALSE(plain.empty());
  const Layout others[] = {
      {"with a report", true, "data", ""},
      {"without the allocator's cache", false, "data", noCache},
      {"without the cache, a longer folder name", false, "data-" + std::string(24, 'x'), noCache},
      {"without the cache, with a report", true, "data", noCache},
  };
  for (const Layout& layout : others) EXPECT_EQ(play(layout), plain) << layout.what;
}
