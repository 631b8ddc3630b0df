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

// The time of the last row of a --report CSV written so far, or -1.
double LastReportTime(const std::filesystem::path& report) {
  std::istringstream rows(ReadTextFile(report));
  double last = -1.0;
  for (std::string row; std::getline(rows, row);) {
    // A row still being written has no end of line yet; "time" is the header.
    if (rows.eof() || row.empty() || row[0] == 't') continue;
    last = std::stod(row.substr(0, row.find(',')));
  }
  return last;
}

// The game binary started with arguments, its output into a file; killed
// with SIGKILL when the object goes, unless it ended before.
class Running {
 public:
  Running(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<std::string> words = {LOAFLINE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Running() { Kill(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  bool started() const { return _pid > 0; }
  // Whether it is still running (an ended process is reaped).
  bool Alive() {
    if (_pid <= 0) return false;
    if (waitpid(_pid, nullptr, WNOHANG) == 0) return true;
    _pid = -1;
    return false;
  }
  // SIGKILL, then waits for it; returns whether it was running.
  bool Kill() {
    if (!Alive()) return false;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    return true;
  }

 private:
  pid_t _pid = -1;
};

}  // namespace

TEST(BakeryResumeTest, KilledAtARandomMomentTheGameRestartsFromExactlyWhatWasStored) {
  // The moment is drawn from a fixed seed: the same in every run and on CI.
  std::mt19937 random(14);
  for (int round = 0; round < 3; ++round) {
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
    nlohmann::json expected = stored;
    if (StepCoins(step) > 0) expected["PlayerMoney"] = stored.value("PlayerMoney", 0) + StepCoins(step);
    EXPECT_EQ(restart["prefs"], expected) << "killed after " << LastReportTime(folder / "report.csv") << " s";
    EXPECT_EQ(restart["tutorial"]["step"], step);
    EXPECT_EQ(restart["wallet"]["coins"], expected.value("PlayerMoney", 0));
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
