/*
 * Writes input scripts to a temporary folder, loads them as the world's input source and steps the
 * world at 60 frames a second to see in which frames the events show. Times therefore turn into
 * frame numbers: 0.5 seconds is frame 30 and 1.0 is frame 60. Malformed scripts must be refused on
 * loading, before a world is involved.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/LoadError.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

TEST(ScriptedInputTest, EventsApplyInTheFirstFrameAtOrAfterTheirTime) {
  TempFolder folder;
  const auto file = folder.Write("input.json", R"({"events": [
      {"time": 0.5, "joystick": [0, 1]},
      {"time": 1.0, "key": "M"},
      {"time": 1.0, "key": "S", "hold": 0.25},
      {"time": 2.0, "joystick": [0, 0]}]})");
  World world;
  world.GetInput().SetSource(ScriptedInput::LoadFile(file));
  std::vector<int> mDownFrames;
  int sHeldFrames = 0;
  for (int frame = 1; frame <= 180; ++frame) {
    world.Step(1.0 / 60);
    const Input& input = world.GetInput();
    // Frame 29 lies at about 0.483 seconds, still before the event at 0.5; frame 30 is the first
    // to reach it.
    if (frame == 29) {
      EXPECT_EQ(input.JoystickDirection(), Vector2(0, 0));
    }
    if (frame == 30) {
      EXPECT_EQ(input.JoystickDirection(), Vector2(0, 1));
    }
    if (input.GetKeyDown(Key::M)) mDownFrames.push_back(frame);
    if (input.GetKey(Key::S)) ++sHeldFrames;
    if (frame == 120) {
      EXPECT_EQ(input.JoystickDirection(), Vector2(0, 0));
    }
  }
  // A held key would still count as going down once, so the list must hold a single frame.
  EXPECT_EQ(mDownFrames, std::vector<int>{60});
  // 0.25 seconds of hold at 60 frames a second are 15 frames.
  EXPECT_EQ(sHeldFrames, 15);
}

TEST(ScriptedInputTest, BadEventNamesFileAndPath) {
  TempFolder folder;
  const auto file = folder.Write("input.json", R"({"events": [{"time": 1, "key": "Banana"}]})");
  try {
    ScriptedInput::LoadFile(file);
    FAIL();
  } catch (const LoadError& error) {
    // The path names the event by its index and the faulty field, so a script's writer can find
    // the entry.
    EXPECT_EQ(error.jsonPath(), "/events/0/key");
  }
}

TEST(ScriptedInputTest, SliderEventsDragAndLetGoInTheirFrames) {
  TempFolder folder;
  const auto file = folder.Write("input.json", R"({"events": [
      {"time": 0.5, "slider": "Confirm", "share": 0.4},
      {"time": 1.0, "slider": "Confirm", "release": true}]})");
  World world;
  world.GetInput().SetSource(ScriptedInput::LoadFile(file));
  std::vector<int> dragged;
  std::vector<int> released;
  for (int frame = 1; frame <= 90; ++frame) {
    world.Step(1.0 / 60);
    const Input& input = world.GetInput();
    // A drag is reported in its own frame and gone in the next: the list below must be just frame
    // 30, though the release comes 30 frames later.
    if (const auto share = input.SliderDragged("Confirm")) {
      EXPECT_FLOAT_EQ(*share, 0.4f);
      dragged.push_back(frame);
    }
    if (input.SliderReleased("Confirm")) released.push_back(frame);
  }
  EXPECT_EQ(dragged, std::vector<int>{30});
  EXPECT_EQ(released, std::vector<int>{60});
}

TEST(ScriptedInputTest, ASliderEventNeedsAShareOrARelease) {
  TempFolder folder;
  // In turn: a slider with neither share nor release, a share without a slider, and a share above
  // 1.
  for (const char* events : {R"([{"time": 1, "slider": "Confirm"}])", R"([{"time": 1, "share": 0.5}])",
                             R"([{"time": 1, "slider": "Confirm", "share": 1.5}])"}) {
    const auto file = folder.Write("input.json", std::string(R"({"events": )") + events + "}");
    EXPECT_THROW(ScriptedInput::LoadFile(file), LoadError) << events;
  }
}
