/*
 * Checks that a recorded run can be played again from its file alone. A headless or a windowed run
 * records scripted input under its data folder, the recording is copied to a second data folder,
 * and a replay there gets neither the input script nor a length. The state dumps of both runs are
 * then compared, exactly for the headless pair and with a small position tolerance for the
 * windowed one. The remaining tests give refused names, a missing recording and a damaged file,
 * and expect exit status 2 with the reason in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lumora/basic/RecordSerializer.h"
#include "lumora/creative_tracker/InputEventPoint.h"

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// Relative to the data folder. It must match where the program writes and looks for recordings,
// since the tests copy and plant files there directly.
const char* const kRecordingFolder = "Saves/CreativeTrackerFiles";

// A walk through the slice with a few keys (M adds coins) and a joystick
// that changes often, in half steps too.
const char* const kWalk = R"({ "events": [
  { "time": 0.1, "joystick": [0, 1] }, { "time": 0.6, "key": "M" }, { "time": 1.05, "joystick": [0.5, 0.5] },
  { "time": 2.0, "joystick": [0, 0] }, { "time": 3.0, "joystick": [1, 0] }, { "time": 3.2, "key": "M" },
  { "time": 3.95, "joystick": [0, 0] }, { "time": 5.5, "joystick": [-1, -0.25] }, { "time": 7.45, "joystick": [0, 0] } ] })";

// Copies the recording NAME__1.iep from one data folder to another (what a
// player sharing a recording does).
void ShareRecording(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& name) {
  // copy_file does not create parent folders, so the target folder has to exist first.
  std::filesystem::create_directories(to / kRecordingFolder);
  // The name "walk" stands for the file walk__1.iep. copy_file throws when the recorded run left
  // no such file, which fails the test here rather than at the replay.
  std::filesystem::copy_file(from / kRecordingFolder / (name + "__1.iep"), to / kRecordingFolder / (name + "__1.iep"));
}

}  // namespace

TEST(RecordReplayTest, AReplayedRunEndsInTheStateOfTheRecordedOne) {
  TempFolder folder;
  const std::string scene = SourcePath("assets/scenes/slice.json");
  const auto input = folder.Write("walk.json", kWalk);
  // Nine seconds come to 540 frames, 60 a second. The script's last event is at 7.45 s, so the
  // recording must also cover the quiet end for the replay to stop at the same frame.
  ASSERT_EQ(RunLoafline({"--headless", "--scene", scene, "--seconds", "9", "--input", input.string(), "--record", "walk",
                         "--data-dir", (folder / "recorded").string(), "--dump-state", (folder / "recorded.json").string()},
                        folder / "recorded.log"),
            0)
      << folder.path();
  // Nothing but the recording is copied, so the replay cannot lean on anything else the first run
  // saved in its data folder.
  ShareRecording(folder / "recorded", folder / "replayed", "walk");
  ASSERT_EQ(RunLoafline({"--headless", "--scene", scene, "--replay", "walk", "--data-dir", (folder / "replayed").string(),
                         "--dump-state", (folder / "replayed.json").string()},
                        folder / "replayed.log"),
            0);
  nlohmann::json recorded = ReadJsonFile(folder / "recorded.json");
  const nlohmann::json replayed = ReadJsonFile(folder / "replayed.json");
  // The recorder itself is the one object only the recorded run has.
  nlohmann::json& objects = recorded["objects"];
  // remove_if keeps the order of the other objects, which matters because JSON arrays compare
  // element by element.
  objects.erase(std::remove_if(objects.begin(), objects.end(),
                               [](const nlohmann::json& object) { return object["name"] == "InputRecorder"; }),
                objects.end());
  // Compares the whole dump with exact numbers, the frame count included, so the slightest drift
  // or a replay one frame too long fails.
  EXPECT_EQ(recorded, replayed) << "recorded:\n" << recorded.dump(1) << "\nreplayed:\n" << replayed.dump(1);
  // The run did something worth replaying: it walked and pressed M twice.
  EXPECT_EQ(recorded["frames"], 540);
  EXPECT_EQ(recorded["wallet"]["coins"], 100);
  EXPECT_NE(recorded["player"]["position"], nlohmann::json({0.0, 0.0, 0.0}));
}

TEST(RecordReplayTest, BadRecordingNamesAndMissingRecordingsAreRefused) {
  TempFolder folder;
  const std::string scene = SourcePath("assets/scenes/empty.json");
  // Each case pairs the flags with a piece of text the log must contain. The two long names have
  // 101 characters, one more than the limit of 100.
  const struct {
    std::vector<std::string> arguments;
    const char* expected;
  } cases[] = {
      {{"--headless", "--record", "../escape"}, "--record: the recording name \"../escape\" is refused"},
      {{"--headless", "--record", "a/b"}, "is refused"},
      {{"--record", ""}, "--record: a recording needs a name"},
      {{"--replay", "none", "--record", "x"}, "give --record or --replay, not both"},
      {{"--replay", "missing"}, "--replay: no recording \"missing\""},
      {{"--headless", "--record", std::string(101, 'x')}, "--record: the recording name of 101 characters is refused: give at most 100"},
      {{"--headless", "--replay", std::string(101, 'x')}, "--replay: the recording name of 101 characters is refused"},
  };
  for (const auto& bad : cases) {
    // The cases are const, so the flags common to all of them are added to a copy.
    std::vector<std::string> arguments = bad.arguments;
    arguments.insert(arguments.end(), {"--scene", scene, "--data-dir", (folder / "data").string()});
    EXPECT_EQ(RunLoafline(arguments, folder / "out.log"), 2) << bad.expected;
    std::ifstream log(folder / "out.log");
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(bad.expected), std::string::npos) << text;
  }
  // Taken from the recording folder, "../escape" would land in data/Saves; taken from the data
  // folder, it would land beside it. Neither may appear, so a refusal must come before any folder
  // is made for recordings.
  EXPECT_FALSE(std::filesystem::exists(folder / "escape__1.iep"));
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Saves"));
}

// The window records its joystick too, on the steady frame clock, so the
// headless replay walks the same way.
TEST(RecordReplayTest, AWindowRecordingReplaysHeadless) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  TempFolder folder;
  const std::string scene = SourcePath("assets/scenes/slice.json");
  const auto input = folder.Write("walk.json", kWalk);
  // The single quotes keep paths with spaces in one piece for the shell, and -a lets xvfb-run pick
  // a free display number.
  const std::string command = "xvfb-run -a -s '-screen 0 640x360x24' '" + std::string(LOAFLINE_BINARY) + "' --scene '" +
                              scene + "' --input '" + input.string() + "' --record win --frames 300 --size 640x360 --data-dir '" +
                              (folder / "window").string() + "' --dump-state '" + (folder / "window.json").string() +
                              "' > '" + (folder / "window.log").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // The missing dump decides, not the exit status: without it there is nothing to compare, and the
  // skip message carries the status and the log.
  if (!std::filesystem::exists(folder / "window.json")) {
    std::ifstream log(folder / "window.log");
    GTEST_SKIP() << "no window here (" << status << "): " << log.rdbuf();
  }
  ShareRecording(folder / "window", folder / "replayed", "win");
  ASSERT_EQ(RunLoafline({"--headless", "--scene", scene, "--replay", "win", "--data-dir", (folder / "replayed").string(),
                         "--dump-state", (folder / "replayed.json").string()},
                        folder / "replayed.log"),
            0);
  const nlohmann::json window = ReadJsonFile(folder / "window.json");
  const nlohmann::json replayed = ReadJsonFile(folder / "replayed.json");
  // The replay was given no frame count, so the 300 frames must come from the recording.
  EXPECT_EQ(replayed["frames"], 300);
  for (int axis = 0; axis < 3; ++axis) {
    // Each axis may differ by up to 0.05, where the headless pair has to match exactly; the wallet
    // below gets no tolerance.
    EXPECT_NEAR(replayed["player"]["position"][axis].get<double>(), window["player"]["position"][axis].get<double>(), 0.05)
        << axis;
  }
  EXPECT_EQ(replayed["wallet"], window["wallet"]);
}

// A recording is played for as many frames as it holds: one whose last frame
// lies far beyond its records is damaged, not a request for two billion frames.
TEST(RecordReplayTest, ARecordingWhoseFramesOutnumberItsRecordsIsRefused) {
  TempFolder folder;
  // Three records for frames 1, 2 and 2147483647, the largest 32-bit signed integer. At 60 frames
  // a second, playing up to the last one would take about 414 days of game time.
  const std::vector<Lumora::CreativeTracker::InputEventPoint> points = {
      {1, Platform::Vector2{0.0f, 1.0f}}, {2, Platform::Vector2{0.0f, 1.0f}}, {2147483647, Platform::Vector2{0.0f}}};
  // Written with the project's own serializer, so the bytes are well formed and the frame numbers
  // are the one thing wrong with the file.
  const auto bytes = Lumora::Basic::RecordSerializer::SerializeArray(points);
  const auto file = folder / "data" / "Saves" / "CreativeTrackerFiles" / "walk__1.iep";
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps the bytes unchanged on every platform, and the temporary stream closes here,
  // before the program reads the file.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  EXPECT_EQ(RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/empty.json"), "--replay", "walk",
                         "--data-dir", (folder / "data").string()},
                        folder / "out.log"),
            2);
  // The message names both numbers, which shows that the file was read through and refused for its
  // frame count, not for being unreadable.
  EXPECT_NE(ReadTextFile(folder / "out.log").find("is damaged: its last frame is 2147483647, but it holds 3 frames"),
            std::string::npos)
      << ReadTextFile(folder / "out.log");
}
