#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ReportRows.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/RunningLoafline.h"
#include "tests/support/TempFolder.h"

// The bakery as a first-time player plays it: the newcomer autoplay grabs
// whatever lies about, wanders, takes the wrong floor and quits mid-step,
// and still finds its way through the tutorial from what the screen says.

namespace {

constexpr int kLastStep = 27;
// The demo plays until the tutorial is done, at most 25 game minutes:
// within the 40 a newcomer may take, and no longer than the tutorial lasts.
constexpr double kMostOnAStep = 5 * 60.0;  // [s of game time] on any one step

// The game times of the report's start and step rows, and the step of each.
struct Steps {
  std::vector<double> times;
  std::vector<int> steps;
};

Steps ReadSteps(const std::string& report) {
  Steps steps;
  for (const ReportRow& row : ReadReportRows(report)) {
    if (row.event != "step" && row.event != "start") continue;
    steps.times.push_back(row.time);
    steps.steps.push_back(row.step);
  }
  return steps;
}

// The text of the first line a session prints: "  0:00   step 5 of 28   "…"   coins 0".
std::string FirstLineText(const std::string& output) {
  const std::string line = output.substr(0, output.find('\n'));
  const auto open = line.find('"');
  const auto close = line.rfind('"');
  return open == std::string::npos || close <= open ? std::string() : line.substr(open + 1, close - open - 1);
}

void PlaysThroughForSeeds(int first, int last) {
  for (int seed = first; seed <= last; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    TempFolder folder;
    const int status = RunLoafline({"--demo", "--autoplay-style", "newcomer", "--seed", std::to_string(seed), "--data-dir",
                                    (folder / "data").string(), "--report",
                                    (folder / "report.csv").string(), "--dump-state", (folder / "state.json").string()},
                                   folder / "out.log");
    const std::string output = ReadTextFile(folder / "out.log");
    ASSERT_EQ(status, 0) << output;
    const Steps steps = ReadSteps(ReadTextFile(folder / "report.csv"));
    ASSERT_FALSE(steps.steps.empty());
    EXPECT_EQ(steps.steps.back(), kLastStep) << output;
    for (std::size_t i = 1; i < steps.times.size(); ++i) {
      EXPECT_LE(steps.times[i] - steps.times[i - 1], kMostOnAStep) << "on step " << steps.steps[i - 1] + 1;
    }
    const nlohmann::json state = ReadJsonFile(folder / "state.json");
    EXPECT_EQ(state["floorGuards"][0]["returns"], 0) << "never off the floor";
  }
}

}  // namespace

// Twenty seeds, two to a case, so that the test runner spreads them.
class NewcomerSeedsTest : public ::testing::TestWithParam<int> {};

TEST_P(NewcomerSeedsTest, ReachTheLastStepWithoutALongWaitOrALostWay) { PlaysThroughForSeeds(GetParam(), GetParam() + 1); }

INSTANTIATE_TEST_SUITE_P(TwoSeeds, NewcomerSeedsTest, ::testing::Range(1, 21, 2),
                         [](const ::testing::TestParamInfo<int>& seeds) {
                           return "Seeds" + std::to_string(seeds.param) + "And" + std::to_string(seeds.param + 1);
                         });

// Killed at five moments of its play and started again on the same data
// folder each time, every restart's first line says what to do, never a step
// that needs goods the hands lost; the save it leaves still plays through to
// the last step.
TEST(NewcomerTest, KilledFiveTimesEachRestartSaysWhatToDoAndTheSaveStillPlaysThrough) {
  // Lines that make sense only with goods in hand (or trash on a table), which a restart never has.
  const std::set<std::string> unreadable = {"Bring the flour to the mixer", "Put the tray into the oven",
                                            "Bring the baguettes to the baguette stand",
                                            "Bring the beans to the coffee machine", "Throw the trash into the bin",
                                            "A guest left trash: clear the table"};
  std::mt19937 random(21);
  TempFolder folder;
  const std::string data = (folder / "data").string();
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const double killAt = std::uniform_real_distribution<double>(15.0, 90.0)(random);  // [s] of game time
    const auto report = folder / ("report" + std::to_string(round) + ".csv");
    const auto log = folder / ("play" + std::to_string(round) + ".log");
    Running play({"--headless", "--autoplay", "--autoplay-style", "newcomer", "--seed", "3", "--data-dir", data,
                  "--report", report.string()},
                 log);
    ASSERT_TRUE(play.started());
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (LastReportTime(report) < killAt && play.Alive() && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!play.Kill()) break;  // the tutorial was done before the moment came
    const std::string text = FirstLineText(ReadTextFile(log));
    EXPECT_FALSE(text.empty()) << ReadTextFile(log);
    EXPECT_FALSE(unreadable.contains(text)) << "the first line: " << text;
  }
  // The same newcomer plays on until the tutorial is done: the demo stops
  // there, after 25 game-minutes at most.
  const int status = RunLoafline({"--demo", "--autoplay-style", "newcomer", "--seed", "3", "--data-dir", data,
                                  "--dump-state", (folder / "state.json").string()},
                                 folder / "last.log");
  const std::string output = ReadTextFile(folder / "last.log");
  ASSERT_EQ(status, 0) << output;

  EXPECT_FALSE(unreadable.contains(FirstLineText(output))) << output;
  EXPECT_EQ(ReadJsonFile(folder / "state.json")["tutorial"]["step"], kLastStep) << output;
}
