/*
 * Runs the loafline program as a whole and judges it by its exit status, printed output, CSV
 * report and state dump. A guidance run starts from a stored tutorial step and is finished once
 * its object is constructed; the tests check for status 0 before they measure where the player
 * ended. The last test covers starts that must be refused, with status 2 and a message.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// A headless autoplay run of the guidance demo starting at a stored step.
struct GuidanceRun {
  // The step is stored counting from 0 while the printed output counts from 1: 3 here is told as
  // "step 4 of 28".
  explicit GuidanceRun(int step, const std::string& seconds = "20") {
    const auto prefs = folder.Write("prefs.json", "{\"_currentStep\": " + std::to_string(step) + "}");
    status = RunLoafline({"--headless", "--autoplay", "--scene", SourcePath("assets/scenes/guidance-demo.json"),
                          "--prefs", prefs.string(), "--data-dir", (folder / "data").string(), "--seconds", seconds,
                          "--report", (folder / "report.csv").string(), "--dump-state", (folder / "state.json").string()},
                         folder / "out.log");
    output = ReadTextFile(folder / "out.log");
  }
  // How far the player ended from the tutorial's target, on the floor.
  double DistanceToTarget() const {
    // Needs the dump of a finished run. Index 1, the height, is left out of the distance.
    const nlohmann::json state = ReadJsonFile(folder / "state.json");
    const auto& player = state["player"]["position"];
    const auto& target = state["tutorial"]["target"]["position"];
    return std::hypot(player[0].get<double>() - target[0].get<double>(),
                      player[2].get<double>() - target[2].get<double>());
  }

  TempFolder folder;
  int status = -1;
  std::string output;
};

}  // namespace

TEST(AutoplayTest, FollowsTheGuidanceDemosStepsHeadlessAndTellsThemInAPlayersWords) {
  GuidanceRun run(3, "6");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("  0:00   step 4 of 28   \"Take flour from the pallet\"   coins 0\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("   step 5 of 28   \"Bring the flour to the mixer\"   coins 0\n"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("Tutorial at step 5 of 28 (\"Bring the flour to the mixer\") after 0:06 of play."),
            std::string::npos)
      << run.output;
  EXPECT_LT(run.DistanceToTarget(), 1.0) << "stands at the mixer";

  const std::string report = ReadTextFile(run.folder / "report.csv");
  // Searching backwards from position 0 can match only at the very start, so the header and the
  // start row must open the report. Its step column keeps the stored 3, not the printed 4.
  EXPECT_EQ(report.rfind("time,coins,level,step,earned,event,detail\n0.00,0,0,3,0,start,\n", 0), 0u) << report;
  EXPECT_NE(report.find(",0,0,4,0,step,Bring the flour to the mixer\n"), std::string::npos) << report;
  EXPECT_NE(report.find("\n6.00,0,0,4,0,end,\n"), std::string::npos) << report;

  GuidanceRun again(3, "6");
  // Compares only what comes before "Ran "; without that word, find gives npos and substr keeps
  // the whole output.
  const auto told = [](const std::string& output) { return output.substr(0, output.find("Ran ")); };
  EXPECT_EQ(told(again.output), told(run.output)) << "the same run again plays the same";
}

TEST(AutoplayTest, WalksThroughTheDoorToATargetBehindTheWall) {
  GuidanceRun run(9, "6");  // "Bring the baguettes to the stand": the stand is on the far side of the inner wall
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_LT(run.DistanceToTarget(), 1.0) << run.output;
}

TEST(AutoplayTest, FlagsThatCannotGoTogetherOrAReportThatCannotBeWrittenStopTheStart) {
  TempFolder folder;
  const auto input = folder.Write("input.json", R"({"events": []})");
  // Each case pairs a command line with text its output must contain. The last one points the
  // report into a folder that is not created here.
  const struct {
    std::vector<std::string> arguments;
    std::string message;
  } cases[] = {
      {{"--headless", "--autoplay", "--input", input.string()}, "give --autoplay or --input, not both"},
      {{"--autoplay", "--replay", "walk"}, "give --autoplay or --replay, not both"},
      {{"--headless", "--autoplay", "--autoplay-style", "eager"},
       "--autoplay-style: \"eager\" is no style; give steady or newcomer"},
      {{"--headless", "--autoplay-style", "newcomer"}, "--autoplay-style needs --autoplay or --demo"},
      {{"--headless", "--frames", "1", "--data-dir", (folder / "data").string(), "--report",
        (folder / "missing" / "report.csv").string()},
       "--report: " + (folder / "missing" / "report.csv").string() + ": cannot write the report"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunLoafline(c.arguments, folder / "out.log"), 2);
    const std::string output = ReadTextFile(folder / "out.log");
    EXPECT_NE(output.find(c.message), std::string::npos) << output;
  }
}
