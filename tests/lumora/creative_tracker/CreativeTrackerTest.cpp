/*
 * Drives CreativeTracker in a real world stepped at 60 frames a second, with scripted input in
 * place of a device, and checks what is stored and what is replayed. A recording is written while
 * the world runs and once more when the world is destroyed, so tests close the recording world in
 * an inner scope before looking at the file. Save and Load are called while a world from NewWorld
 * is alive, whose options carry the data folder. Worlds of one test share that folder, which is
 * how one can play or read what another wrote. CreativeInput and CreativeJoystickAdapter hold
 * static state, cleared after each test.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "lumora/basic/FileSystemIO.h"
#include "lumora/creative_tracker/CreativeInput.h"
#include "lumora/creative_tracker/CreativeJoystickAdapter.h"
#include "lumora/creative_tracker/CreativeTracker.h"
#include "lumora/creative_tracker/InputJoystickAdapter.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::CreativeTracker;
using Lumora::Basic::FileSystemIO;

namespace {

// Times are given as multiples of this: an event at n * Frame is seen in the nth Step, and 600
// steps make 10 s.
constexpr double Frame = 1.0 / 60.0;
constexpr auto Folder = FileSystemIO::SaveFolder::CreativeTracker;

// The setsJoystick flag marks the event as a stick change; a zero direction is therefore a real
// event too.
Platform::ScriptedInput::Event Stick(double time, Platform::Vector2 direction) {
  Platform::ScriptedInput::Event event;
  event.time = time;
  event.setsJoystick = true;
  event.joystick = direction;
  return event;
}

Platform::ScriptedInput::Event KeyAt(double time, Platform::Key key) {
  Platform::ScriptedInput::Event event;
  event.time = time;
  event.pressesKey = true;
  event.key = key;
  return event;
}

class CreativeTrackerTest : public ::testing::Test {
 protected:
  // Each call gives a new world over the same data folder, so files outlive the world that wrote
  // them.
  std::unique_ptr<Platform::World> NewWorld() const {
    Platform::WorldOptions options;
    options.dataFolder = folder / "data";
    return std::make_unique<Platform::World>(options);
  }
  // A tracker on its own object in world, with a joystick adapter.
  static CreativeTracker& AddTracker(Platform::World& world, const std::string& name, int revision, bool play, bool write) {
    Platform::GameObject& object = world.CreateGameObject("Recorder");
    auto& adapter = object.AddComponent<InputJoystickAdapter>();
    auto& tracker = object.AddComponent<CreativeTracker>();
    // The fields are filled in after AddComponent, so they must all be set before the world's
    // first Step.
    tracker.joystick = Platform::Ref<CreativeJoystickAdapter>(&adapter);
    tracker.filename = name;
    tracker.revision = revision;
    tracker.play = play;
    tracker.write = write;
    return tracker;
  }
  static void Script(Platform::World& world, std::vector<Platform::ScriptedInput::Event> events) {
    world.GetInput().SetSource(std::make_unique<Platform::ScriptedInput>(std::move(events)));
  }
  static void Run(Platform::World& world, int frames) {
    for (int frame = 0; frame < frames; ++frame) world.Step(Frame);
  }
  // Spells out the path that Folder stands for, so that tests can check the disk without going
  // through FileSystemIO.
  std::filesystem::path Recording(const std::string& file) const {
    return folder / "data" / "Saves" / "CreativeTrackerFiles" / file;
  }
  // The static state would otherwise outlast the test's worlds and let one test's playback reach
  // into the next.
  void TearDown() override {
    CreativeInput::Clear();
    CreativeJoystickAdapter::Clear();
  }

  TempFolder folder;
};

}  // namespace

TEST_F(CreativeTrackerTest, ARecordingHoldsEveryFrameWithItsDirectionAndKeys) {
  {
    // Six frames are far below the ten seconds between writes, so the file comes from the world's
    // destruction at the closing brace.
    auto world = NewWorld();
    Script(*world, {Stick(0.0, {0.5f, -1.0f}),
                    KeyAt(3 * Frame, Platform::Key::S),
                    Stick(4 * Frame, {0.0f, 0.25f})});
    AddTracker(*world, "demo", 3, false, true);
    Run(*world, 6);
  }
  ASSERT_TRUE(std::filesystem::exists(Recording("demo__3.iep")));
  const auto reader = NewWorld();
  const auto points = FileSystemIO::Load<InputEventPoint>(Folder, "demo__3.iep");
  ASSERT_TRUE(points.has_value());
  ASSERT_EQ(points->size(), 6u);
  // Frames count from 1, not 0: index 0 holds frame 1, and frames without any input change are
  // stored as well.
  for (int i = 0; i < 6; ++i) EXPECT_EQ((*points)[static_cast<std::size_t>(i)].frame, i + 1);
  EXPECT_EQ((*points)[0].jx, 0.5f);
  EXPECT_EQ((*points)[0].jy, -1.0f);
  EXPECT_FALSE((*points)[0].keyCodes.has_value());  // absent, not empty
  // The key went down in frame 3 (game time 3/60) and is stored with that frame.
  EXPECT_EQ((*points)[2].keyCodes, std::vector<std::int32_t>{115});
  // Key codes belong to the frame of the press alone; frame 4 does not repeat them.
  EXPECT_FALSE((*points)[3].keyCodes.has_value());
  EXPECT_EQ((*points)[4].jy, 0.25f);
}

TEST_F(CreativeTrackerTest, RefusedNamesWriteNothing) {
  // One character over the limit; the last line of the test shows that a name of exactly
  // MaxNameLength is accepted.
  const std::string tooLong(CreativeTracker::MaxNameLength + 1, 'x');
  for (const std::string& name : {std::string(), std::string("../escape"), std::string("a/b"), std::string("a\\b"),
                                 std::string(".."), tooLong}) {
    {
      auto world = NewWorld();
      // Capturing starts before the tracker exists, so a message from its setup cannot be missed.
      const Platform::LogCapture log;
      CreativeTracker& tracker = AddTracker(*world, name, 1, false, true);
      Run(*world, 3);
      EXPECT_FALSE(tracker.write) << name;
      EXPECT_TRUE(log.Contains("nothing is recorded or played")) << name;
    }
    // Checked after the world is gone, since the end of a run writes too. Not even the folder may
    // have been created.
    EXPECT_FALSE(std::filesystem::exists(folder / "data" / "Saves")) << name;
    // "../escape" resolved from the data folder would land here; resolved from the recordings
    // folder it would show up under Saves, which the line before covers.
    EXPECT_FALSE(std::filesystem::exists(folder / "escape__1.iep")) << name;
  }
  // FileNameFor throws on a refused name, while the tracker itself logs it and switches off.
  EXPECT_THROW(CreativeTracker::FileNameFor("a/../b", 0), std::invalid_argument);
  EXPECT_EQ(CreativeTracker::FileNameFor("walk", 12), "walk__12.iep");
  EXPECT_NO_THROW(CreativeTracker::FileNameFor(std::string(CreativeTracker::MaxNameLength, 'x'), 1));
}

TEST_F(CreativeTrackerTest, PlaybackReplacesTheJoystickOnRecordedFramesAndAddsRecordedKeys) {
  {
    auto world = NewWorld();
    // Frame 2 has only a direction and frame 3 only keys; frames 1, 4 and 5 are left out to show
    // the live input.
    FileSystemIO::Save(std::vector<InputEventPoint>{{2, Platform::Vector2{1.0f, 0.0f}},
                                                    InputEventPoint(3, std::vector<std::int32_t>{109})},
                       Folder, "take__1.iep");
  }
  auto world = NewWorld();
  Script(*world, {Stick(0.0, {0.0f, -0.5f}),
                  KeyAt(4 * Frame, Platform::Key::S)});
  AddTracker(*world, "take", 1, true, true);
  // A second adapter, not the one given to the tracker, so the test reads the direction as other
  // users of the joystick do.
  auto& reader = world->FindObject("Recorder")->AddComponent<InputJoystickAdapter>();

  struct Seen {
    Platform::Vector2 direction;
    bool m, s;
  };
  std::vector<Seen> seen;
  for (int frame = 0; frame < 5; ++frame) {
    world->Step(Frame);
    // Read after each Step, because a key counts as down for one frame only; seen[n] belongs to
    // frame n + 1.
    seen.push_back({reader.Direction(), CreativeInput::GetKeyDown(Platform::Key::M),
                    CreativeInput::GetKeyDown(Platform::Key::S)});
  }
  EXPECT_EQ(world->FindObjectOfType<CreativeTracker>()->write, false);  // play wins
  EXPECT_EQ(seen[0].direction, (Platform::Vector2{0.0f, -0.5f}));  // frame 1: not recorded, live
  EXPECT_EQ(seen[1].direction, (Platform::Vector2{1.0f, 0.0f}));   // frame 2: recorded
  EXPECT_EQ(seen[2].direction, (Platform::Vector2{0.0f, 0.0f}));   // frame 3: recorded keys, zero direction
  EXPECT_TRUE(seen[2].m);                                          // the recorded M of frame 3
  EXPECT_FALSE(seen[1].m);
  EXPECT_TRUE(seen[3].s);                                          // a live key still counts
  EXPECT_EQ(reader.RealDirection(), (Platform::Vector2{0.0f, -0.5f}));
}

TEST_F(CreativeTrackerTest, AFrameRecordedTwiceStopsPlayback) {
  {
    auto world = NewWorld();
    FileSystemIO::Save(std::vector<InputEventPoint>{{5, Platform::Vector2{1, 0}}, {5, Platform::Vector2{0, 1}}}, Folder,
                       "twice__0.iep");
  }
  EXPECT_THROW(
      {
        auto world = NewWorld();
        CreativeTracker::ReadRecording("twice__0.iep");
      },
      std::runtime_error);
  auto world = NewWorld();
  const Platform::LogCapture log;
  CreativeTracker& tracker = AddTracker(*world, "twice", 0, true, false);
  // Two steps are enough: the duplicate is found when the recording is read, not when frame 5
  // comes round.
  Run(*world, 2);
  EXPECT_TRUE(log.Contains("frame 5 is recorded twice"));
  EXPECT_FALSE(tracker.playing());
  EXPECT_FALSE(CreativeJoystickAdapter::isSetUp());
}

TEST_F(CreativeTrackerTest, AMissingOrDamagedRecordingLeavesPlaybackOff) {
  auto world = NewWorld();
  std::filesystem::create_directories(Recording("x").parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // tracker reads them.
  std::ofstream(Recording("broken__0.iep"), std::ios::binary) << "\x9f\x01";
  for (const char* name : {"missing", "broken"}) {
    CreativeTracker& tracker = AddTracker(*world, name, 0, true, false);
    Run(*world, 2);
    EXPECT_FALSE(tracker.playing()) << name;
    EXPECT_FALSE(CreativeInput::isSetUp()) << name;
  }
}

TEST_F(CreativeTrackerTest, TheRecordingIsWrittenEveryTenSecondsAndReplacesTheOldOneOnlyThen) {
  {
    // Leaves an old recording of one point, which tells an untouched file from a rewritten one by
    // its size.
    auto world = NewWorld();
    FileSystemIO::Save(std::vector<InputEventPoint>{{1, Platform::Vector2{0, 1}}}, Folder, "run__1.iep");
  }
  auto world = NewWorld();
  AddTracker(*world, "run", 1, false, true);
  // One frame short of the 600 that make ten seconds.
  Run(*world, 599);
  EXPECT_EQ(FileSystemIO::Load<InputEventPoint>(Folder, "run__1.iep")->size(), 1u);  // the old one, still whole
  Run(*world, 1);  // 10 s
  EXPECT_EQ(FileSystemIO::Load<InputEventPoint>(Folder, "run__1.iep")->size(), 600u);
  // 1300 frames have now run; the write at 1200 is in the file and the last 100 are still only in
  // memory.
  Run(*world, 700);
  EXPECT_EQ(FileSystemIO::Load<InputEventPoint>(Folder, "run__1.iep")->size(), 1200u);
  world.reset();  // the end of the run writes the rest
  const auto reader = NewWorld();
  EXPECT_EQ(FileSystemIO::Load<InputEventPoint>(Folder, "run__1.iep")->size(), 1300u);
}

// A recording process killed outright after 25 s of game time: the recording
// written at 20 s is there and readable.
TEST_F(CreativeTrackerTest, AKilledRecordingKeepsAllButItsLastSeconds) {
  // The fixture is built before the fork, so child and parent use the same folder and the parent
  // can read what the child wrote.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto world = NewWorld();
    Script(*world, {Stick(0.0, {0.0f, 1.0f})});
    AddTracker(*world, "crash", 1, false, true);
    for (int frame = 0; frame < 25 * 60; ++frame) world->Step(Frame);
    // SIGKILL cannot be caught, so no destructor runs and the write at the end of a run never
    // happens. Of the 1500 frames, those up to the write at frame 1200 must survive.
    raise(SIGKILL);
    _exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WTERMSIG has a meaning only when the child was ended by a signal, hence this check first.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);

  auto world = NewWorld();
  const auto points = FileSystemIO::Load<InputEventPoint>(Folder, "crash__1.iep");
  ASSERT_TRUE(points.has_value());
  ASSERT_GE(points->size(), 20u * 60u);
  // Frames start at 1, so a last frame equal to the count means that none is missing.
  EXPECT_EQ(points->back().frame, static_cast<std::int32_t>(points->size()));
  EXPECT_GE(points->back().frame * Frame, 20.0 - 1e-9);
  EXPECT_EQ(points->back().jy, 1.0f);
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Recording("x").parent_path()),
                          std::filesystem::directory_iterator()),
            1);
}
