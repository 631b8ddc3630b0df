#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "app/CommandLine.h"
#include "app/Session.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// The bakery's steady autoplay on seed 1, stopped right after every write
// the game makes to its store in its first three minutes: whatever moment a
// kill picks, a restart finds the store as one frame left it whole (the coins
// a payment step took with the price they paid off, a purchase's price with
// its level and its tutorial step), never a state between two writes.

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr const char* kKillAfterWrites = "LOAFLINE_KILL_AFTER_WRITES";

App::Options SteadyAutoplay(const std::filesystem::path& dataFolder) {
  App::Options options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 1;
  options.dataDir = dataFolder;
  return options;
}

nlohmann::json AsJson(const std::map<std::string, Platform::PreferenceValue>& values) {
  nlohmann::json keys = nlohmann::json::object();
  for (const auto& [key, value] : values) std::visit([&keys, &key](const auto& v) { keys[key] = v; }, value);
  return keys;
}

// What a restart reads: every row committed to the store on the disk.
nlohmann::json Stored(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  nlohmann::json keys = nlohmann::json::object();
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &rows, nullptr);
    while (rows && sqlite3_step(rows) == SQLITE_ROW) {
      const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
      switch (sqlite3_column_int(rows, 1)) {
        case 0: keys[key] = sqlite3_column_int(rows, 2); break;
        case 1: keys[key] = static_cast<float>(sqlite3_column_double(rows, 2)); break;
        default: keys[key] = reinterpret_cast<const char*>(sqlite3_column_text(rows, 2)); break;
      }
    }
    sqlite3_finalize(rows);
  }
  sqlite3_close(db);
  return keys;
}

// The run as it goes on undisturbed: the stored values after the start
// (frame 0) and after every frame, and the store's writes so far.
struct Reference {
  std::vector<nlohmann::json> states;
  std::vector<std::uint64_t> writes;
};

Reference PlayUndisturbed(const std::filesystem::path& dataFolder, int frames) {
  Reference reference;
  App::Session session(SteadyAutoplay(dataFolder));
  for (int frame = 0;; ++frame) {
    reference.states.push_back(AsJson(session.prefs().All()));
    reference.writes.push_back(session.prefs().writes());
    if (frame == frames) break;
    session.world().Step(kFrameSeconds);
    session.AfterFrame();
  }
  return reference;
}

// Runs step in a child process that kills itself right after the store's
// write number `write`; returns whether it died so.
bool KilledAtWrite(std::uint64_t write, const std::function<void()>& step) {
  const pid_t child = fork();
  if (child == 0) {
    setenv(kKillAfterWrites, std::to_string(write).c_str(), 1);
    step();
    _exit(0);  // the write never came
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Kills the run at every write of the frames from firstFrame to lastFrame
// (frame 0: the start) and checks what a restart would find each time.
void KillAtEveryWrite(int firstFrame, int lastFrame) {
  TempFolder folder;
  const Reference reference = PlayUndisturbed(folder / "undisturbed", lastFrame);
  const auto data = folder / "killed";
  const auto file = data / "prefs.sqlite3";
  int kills = 0;
  int frameBoundaries = 0;  // frames whose writes were cut short, each a chance to store half a move

  // The start, as a fresh player's first run begins.
  if (firstFrame == 0) {
    for (std::uint64_t write = 1; write <= reference.writes[0]; ++write) {
      ASSERT_TRUE(KilledAtWrite(write, [&] { App::Session killed(SteadyAutoplay(data)); })) << "start, write " << write;
      ASSERT_EQ(Stored(file), nlohmann::json::object()) << "a start cut short stores nothing of itself";
      ++kills;
    }
  }
  App::Session session(SteadyAutoplay(data));
  ASSERT_EQ(AsJson(session.prefs().All()), reference.states[0]);
  for (int frame = 1; frame <= lastFrame; ++frame) {
    const auto step = [&session] {
      session.world().Step(kFrameSeconds);
      session.AfterFrame();
    };
    if (frame >= firstFrame && reference.writes[frame] > reference.writes[frame - 1]) {
      ++frameBoundaries;
      for (std::uint64_t write = reference.writes[frame - 1] + 1; write <= reference.writes[frame]; ++write) {
        ASSERT_TRUE(KilledAtWrite(write, step)) << "frame " << frame << ", write " << write;
        ASSERT_EQ(Stored(file), reference.states[frame - 1])
            << "killed after write " << write << " in frame " << frame << ": the store holds part of the frame";
        ++kills;
      }
    }
    step();
    ASSERT_EQ(AsJson(session.prefs().All()), reference.states[frame]) << "frame " << frame << " went another way";
  }
  EXPECT_GT(frameBoundaries, 10) << "the slice wrote too little to prove anything";
  testing::Test::RecordProperty("kills", kills);
}

}  // namespace

// The first three minutes in three slices of about as many writes, so that
// they run side by side (the steady player writes most in its first minute).
TEST(KillAtEveryWriteTest, InTheFirstTwentySecondsEveryKillLeavesTheLastWholeFrame) { KillAtEveryWrite(0, 20 * 60); }
TEST(KillAtEveryWriteTest, FromTwentyToFiftySecondsEveryKillLeavesTheLastWholeFrame) {
  KillAtEveryWrite(20 * 60 + 1, 50 * 60);
}
TEST(KillAtEveryWriteTest, FromFiftySecondsToThreeMinutesEveryKillLeavesTheLastWholeFrame) {
  KillAtEveryWrite(50 * 60 + 1, 180 * 60);
}

// The game itself, killed by the fault hook as it plays and started again on
// what it stored each time, still plays the tutorial through. The kills fall
// in the tutorial's first steps, where a restart hands the steady player a
// step it can take up again with what the store keeps.
TEST(KillAtEveryWriteTest, KilledAtAWriteAgainAndAgainTheGameStillFinishesTheTutorial) {
  TempFolder folder;
  const std::string data = (folder / "data").string();
  const std::vector<std::string> play = {"--headless", "--autoplay", "--seed", "1", "--seconds", "600", "--data-dir", data};
  for (const int killAt : {20, 30, 40, 50, 60, 70}) {
    const int code = RunLoafline(play, folder / "killed.log",
                                 std::string("env ") + kKillAfterWrites + "=" + std::to_string(killAt));
    ASSERT_TRUE(code == -1 || code == 128 + SIGKILL)
        << "not killed at write " << killAt << ": " << code << "\n" << ReadTextFile(folder / "killed.log");
  }
  std::vector<std::string> last = play;
  last.insert(last.end(), {"--dump-state", (folder / "last.json").string()});
  ASSERT_EQ(RunLoafline(last, folder / "last.log"), 0) << ReadTextFile(folder / "last.log");
  const nlohmann::json state = ReadJsonFile(folder / "last.json");
  EXPECT_GE(state["prefs"]["_currentStep"].get<int>(), 27) << ReadTextFile(folder / "last.log");
}
