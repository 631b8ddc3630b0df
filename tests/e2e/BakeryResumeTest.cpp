#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fcntl.h>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/RunningLoafline.h"
#include "tests/support/TempFolder.h"

// The bakery played by the autoplay player over one data folder, as a
// player's sessions are: whatever a session stored — after finishing the
// tutorial, or when killed at any moment — is exactly what the next one
// starts from.

namespace {

const std::string kBakery = SourcePath("assets/scenes/bakery.json");
constexpr int kLastStep = 27;

// The coins a tutorial step gives each time it is shown, a restart included.
int StepCoins(int step) {
  const nlohmann::json scene = nlohmann::json::parse(ReadTextFile(kBakery), nullptr, true, true);
  for (const auto& object : scene["objects"]) {
    for (const auto& component : object.value("components", nlohmann::json::array())) {
      if (component.value("type", "") != "TutorialManager") continue;
      const auto& steps = component["tutorialSteps"];
      return step >= 0 && step < static_cast<int>(steps.size()) ? steps[step].value("moneyForStep", 0) : 0;
    }
  }
  return 0;
}

// What a player keeps between sessions, as the game shows it in a state dump.
nlohmann::json Progress(const nlohmann::json& state) {
  nlohmann::json progress = {{"step", state["tutorial"]["step"]},
                             {"coins", state["wallet"]["coins"]},
                             {"level", state["level"]},
                             {"styles", nlohmann::json::array()},
                             {"tables", nlohmann::json::array()},
                             {"helpers", nlohmann::json::array()}};
  for (const auto& chain : state["purchases"]) {
    nlohmann::json prices = nlohmann::json::array();
    for (const auto& purchase : chain["purchases"]) prices.push_back(purchase["remainingPrice"]);
    progress["chains"][chain["name"].get<std::string>()] = {{"level", chain["level"]}, {"remaining", prices}};
  }
  for (const auto& stage : state["interior"]["stages"]) progress["styles"].push_back(stage["storedStyle"]);
  for (const auto& table : state["tables"]) progress["tables"].push_back(table["bought"]);
  for (const auto& helper : state["helpers"]) progress["helpers"].push_back(helper["name"]);
  return progress;
}

// The dump of the bakery's first frame after a restart on folder.
nlohmann::json Restart(const TempFolder& folder, const std::string& name) {
  const auto dump = folder / (name + ".json");
  EXPECT_EQ(RunLoafline({"--headless", "--scene", kBakery, "--data-dir", (folder / "data").string(), "--frames", "1",
                         "--dump-state", dump.string()},
                        folder / (name + ".log")),
            0)
      << ReadTextFile(folder / (name + ".log"));
  return ReadJsonFile(dump);
}

// Every stored preference as the dump writes it: key → value.
nlohmann::json StoredKeys(const std::filesystem::path& file) {
  const auto store = Platform::PreferenceStore::Open(file);
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, value] : store->All()) {
    std::visit([&keys, &key](const auto& v) { keys[key] = v; }, value);
  }
  return keys;
}

// What a restart's first frame stored beyond what it found, less what the
// start-up does by rule: the tutorial shows the stored step again and gives
// its coins again, and each machine pulls one unit from each of its input
// places (a machine's first save also writes its keys). Empty when nothing
// was lost or corrupted.
nlohmann::json Unexplained(const nlohmann::json& stored, const nlohmann::json& restarted, int stepCoins) {
  nlohmann::json keys = stored;
  keys.update(restarted);
  nlohmann::json left = nlohmann::json::object();
  int pulled = 0;
  int handed = 0;
  for (const auto& [key, ignored] : keys.items()) {
    const nlohmann::json before = stored.contains(key) ? stored[key] : nlohmann::json();
    const nlohmann::json after = restarted.contains(key) ? restarted[key] : nlohmann::json();
    if (before == after) continue;
    const bool counts = (before.is_null() || before.is_number_integer()) && after.is_number_integer();
    const int was = counts && !before.is_null() ? before.get<int>() : 0;
    const int now = counts ? after.get<int>() : 0;
    if (counts && key == "PlayerMoney" && now == was + stepCoins) continue;
    if (counts && key.starts_with("_resourceInMachine") && now == was + 1) {
      ++pulled;
      continue;
    }
    if (counts && key.starts_with("_productPerResourceCount") && before.is_null() && now == 0) continue;
    if (counts && key.starts_with("WarehousePlaceValue_") && !before.is_null() && now == was - 1) {
      ++handed;
      continue;
    }
    left[key] = {before, after};
  }
  if (pulled != handed) left["units pulled into machines, units out of places"] = {pulled, handed};
  return left;
}

}  // namespace

TEST(BakeryResumeTest, AfterTheTutorialASecondSessionResumesAtItsLastStepWithTheSameCoinsLevelAndPurchases) {
  TempFolder folder;
  // The demo is the autoplay player's and ends as the tutorial does.
  ASSERT_EQ(RunLoafline({"--demo", "--scene", kBakery, "--data-dir", (folder / "data").string(), "--dump-state",
                         (folder / "first.json").string()},
                        folder / "first.log"),
            0)
      << ReadTextFile(folder / "first.log");
  const std::string told = ReadTextFile(folder / "first.log");
  ASSERT_NE(told.find("Tutorial finished at"), std::string::npos) << told;
  const nlohmann::json first = ReadJsonFile(folder / "first.json");
  ASSERT_EQ(first["tutorial"]["step"], kLastStep) << told;
  EXPECT_EQ(first["wallet"]["coins"], first["prefs"]["PlayerMoney"]);

  const nlohmann::json second = Restart(folder, "second");
  nlohmann::json expected = Progress(first);
  expected["coins"] = expected["coins"].get<int>() + StepCoins(kLastStep);
  EXPECT_EQ(Progress(second), expected);
  EXPECT_GT(first["prefs"]["PlayerLevel"].get<int>(), 10) << "the tutorial's purchases raised the level";
}

TEST(BakeryResumeTest, KilledAtARandomMomentTheGameRestartsFromExactlyWhatWasStored) {
  // The moment is drawn from a fixed seed: the same in every run and on CI.
  std::mt19937 random(14);
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempFolder folder;
    const double killAt = std::uniform_real_distribution<double>(5.0, 300.0)(random);  // [s] of game time
    const auto lateBy = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20'000)(random));
    {
      Running play({"--headless", "--autoplay", "--scene", kBakery, "--data-dir", (folder / "data").string(),
                    "--report", (folder / "report.csv").string()},
                   folder / "play.log");
      ASSERT_TRUE(play.started());
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (LastReportTime(folder / "report.csv") < killAt && play.Alive() &&
             std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      std::this_thread::sleep_for(lateBy);
      ASSERT_TRUE(play.Kill()) << "the autoplay ended before " << killAt << " s: " << ReadTextFile(folder / "play.log");
    }
    // What the killed session left, read from a copy so the restart finds the files as the kill left them.
    std::filesystem::copy(folder / "data", folder / "left", std::filesystem::copy_options::recursive);
    const nlohmann::json stored = StoredKeys(folder / "left" / "prefs.sqlite3");
    ASSERT_TRUE(stored.contains("_currentStep")) << stored;
    const int step = stored["_currentStep"];

    const nlohmann::json restart = Restart(folder, "restart");
    EXPECT_EQ(Unexplained(stored, restart["prefs"], StepCoins(step)), nlohmann::json::object())
        << "killed after " << LastReportTime(folder / "report.csv") << " s";
    EXPECT_EQ(restart["tutorial"]["step"], step);
    EXPECT_EQ(restart["wallet"]["coins"], stored.value("PlayerMoney", 0) + StepCoins(step));
    EXPECT_EQ(restart["level"], stored.value("PlayerLevel", 0));
    for (const auto& chain : restart["purchases"]) {
      const std::string priceKey = chain["priceKey"];
      EXPECT_EQ(chain["level"], stored.value(chain["levelKey"].get<std::string>(), 0)) << chain["name"];
      for (std::size_t i = 0; i < chain["purchases"].size(); ++i) {
        const std::string key = priceKey + std::to_string(i);
        if (stored.contains(key)) {
          EXPECT_EQ(chain["purchases"][i]["remainingPrice"], stored[key]) << key;
        }
      }
    }
  }
}
