/*
 * Checks how buttons, toggles and sliders call the methods that a scene file binds to them. A
 * Switchboard component in the scene writes down the calls it gets, and the tests compare its
 * list, in order, with what they pressed or set. Controls are worked directly, by a scripted input
 * file, or by an input source that drags; the last two take effect when the world steps. The final
 * test loads scenes with bad bindings and checks the place and the reason given in the error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/scene/LoadError.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Records what the scene's controls call on it.
class Switchboard : public Component {
 public:
  std::vector<std::string> calls;
  void Open() { calls.push_back("Open"); }
  void Show(std::int32_t id) { calls.push_back("Show " + std::to_string(id)); }
  void Music(bool on) { calls.push_back(on ? "Music on" : "Music off"); }
  // The value is cut to a whole percentage, so 0.5 is written as "Volume 50".
  void Volume(float value) { calls.push_back("Volume " + std::to_string(static_cast<int>(value * 100))); }
  // Throws without recording, so its call shows up in the log and not in the list.
  void Fail() { throw std::runtime_error("broken binding"); }
  // A binding finds its method by the name given here. The parameter type decides about the
  // argument: Open refuses one, Show needs a whole number from the scene, and Music and Volume are
  // handed the new value of their control.
  static void Describe(ComponentFields<Switchboard>& fields) {
    fields.Method("Open", &Switchboard::Open)
        .Method("Show", &Switchboard::Show)
        .Method("Music", &Switchboard::Music)
        .Method("Volume", &Switchboard::Volume)
        .Method("Fail", &Switchboard::Fail);
  }
};
// Static initialisation registers the type before a test loads a scene. The "type" in the JSON
// must match this name, not the name of the class.
const ComponentRegistration<Switchboard> registration("TestSwitchboard");

// Fail is bound first, so that Open and Show prove the calls after a failing one still run.
const char* const kScene = R"({ "objects": [
  { "id": "board", "name": "Board", "components": [ { "type": "TestSwitchboard" } ] },
  { "id": "open", "name": "OpenButton", "components": [ { "type": "Button", "onClick": [
      { "target": "board", "method": "Fail" },
      { "target": "board", "method": "Open" },
      { "target": "board", "method": "Show", "argument": 2 } ] } ] },
  { "id": "music", "name": "MusicToggle", "components": [ { "type": "Toggle", "isOn": true, "onValueChanged": [
      { "target": "board", "method": "Music" } ] } ] },
  { "id": "volume", "name": "VolumeSlider", "components": [ { "type": "Slider", "onValueChanged": [
      { "target": "board", "method": "Volume" } ] } ] } ] })";

class ScreenControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.LoadScene(folder.Write("controls.json", kScene));
    board = world.FindObjectOfType<Switchboard>();
    // A fatal failure in SetUp keeps the test body from running, so the tests may use board
    // without checking it.
    ASSERT_NE(board, nullptr);
  }
  TempFolder folder;
  World world;
  Switchboard* board = nullptr;
};

TEST_F(ScreenControlsTest, SceneBoundCallsRunInOrderAndAFailingOneIsLoggedWithoutStoppingTheRest) {
  LogCapture capture;
  EXPECT_TRUE(world.FindObject("OpenButton")->GetComponent<Button>()->Press());
  EXPECT_EQ(board->calls, (std::vector<std::string>{"Open", "Show 2"}));
  EXPECT_TRUE(capture.Contains("'Board' (TestSwitchboard.Fail): broken binding"));
}

TEST_F(ScreenControlsTest, ToggleAndSliderNotifyChangesOnlyAndPassTheirValue) {
  auto* music = world.FindObject("MusicToggle")->GetComponent<Toggle>();
  music->SetIsOn(true);  // already on: nobody hears of it
  music->SetIsOn(false);
  // The state changes silently, so isOn ends as true although the last call recorded from the
  // toggle is "Music off".
  music->SetIsOnWithoutNotify(true);
  auto* volume = world.FindObject("VolumeSlider")->GetComponent<Slider>();
  volume->SetValue(0.5f);
  volume->SetValue(7.0f);  // clamped to the range
  volume->SetValue(1.0f);  // no change
  EXPECT_EQ(board->calls, (std::vector<std::string>{"Music off", "Volume 50", "Volume 100"}));
  EXPECT_TRUE(music->isOn);
}

TEST_F(ScreenControlsTest, ScriptedPressesReachOnlyActiveEnabledInteractableControls) {
  world.GetInput().SetSource(ScriptedInput::LoadFile(folder.Write("input.json", R"({"events": [
      {"time": 0.1, "button": "MusicToggle"},
      {"time": 0.2, "button": "OpenButton"},
      {"time": 0.3, "button": "OpenButton"},
      {"time": 0.4, "button": "OpenButton"}]})")));
  auto* open = world.FindObject("OpenButton")->GetComponent<Button>();
  for (int frame = 0; frame < 15; ++frame) world.Step(1.0 / 60);  // 0.25 s: toggle and first press
  // The next six frames run from 0.25 s to 0.35 s, so the press at 0.3 s meets a button that is
  // not interactable.
  open->interactable = false;
  for (int frame = 0; frame < 6; ++frame) world.Step(1.0 / 60);
  // Interactable again, so that being disabled is the one thing left to stop the press at 0.4 s;
  // the nine frames end at 0.5 s.
  open->interactable = true;
  open->SetEnabled(false);
  for (int frame = 0; frame < 9; ++frame) world.Step(1.0 / 60);
  EXPECT_EQ(board->calls, (std::vector<std::string>{"Music off", "Open", "Show 2"}));
}

// A drag in the window reaches a slider the way a press reaches a button: by
// its object's name through the input of the frame.
TEST_F(ScreenControlsTest, ADraggedSliderTakesTheShareOfItsRangeOnlyWhileInteractable) {
  struct Dragging : InputSource {
    float share = 0.25f;
    void Poll(double, Input& input) override { input.DragSlider("VolumeSlider", share); }
  };
  auto source = std::make_unique<Dragging>();
  // Taken before the move, because source is empty afterwards. The reference holds as long as the
  // input keeps the source.
  Dragging& drag = *source;
  world.GetInput().SetSource(std::move(source));
  auto* volume = world.FindObject("VolumeSlider")->GetComponent<Slider>();
  volume->maxValue = 2.0f;
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(volume->value, 0.0f) << "a progress bar ignores drags";

  volume->interactable = true;
  world.Step(1.0 / 60);
  // A quarter of the range from 0 to 2, recorded as "Volume 50".
  EXPECT_FLOAT_EQ(volume->value, 0.5f);
  drag.share = 7.0f;  // past the end of the track
  world.Step(1.0 / 60);
  EXPECT_FLOAT_EQ(volume->value, 2.0f);
  EXPECT_EQ(board->calls, (std::vector<std::string>{"Volume 50", "Volume 200"}));
}

TEST(ScreenControlsLoadTest, BadBindingsNameFileAndPath) {
  struct Case {
    const char* call;
    const char* path;
    const char* message;
  };
  // The button is the second object of the scene, hence /objects/1. A missing argument is reported
  // at the method, as there is no argument entry to point to.
  const Case cases[] = {
      {R"({"target": "board", "method": "Nope"})", "/objects/1/components/0/onClick/0/method", "no component with a method \"Nope\""},
      {R"({"target": "board", "method": "Show"})", "/objects/1/components/0/onClick/0/method", "give it as \"argument\""},
      {R"({"target": "board", "method": "Open", "argument": 1})", "/objects/1/components/0/onClick/0/argument", "takes no argument"},
      {R"({"target": "board", "method": "Show", "argument": true})", "/objects/1/components/0/onClick/0/argument", "whole number"},
      {R"({"target": "ghost", "method": "Open"})", "/objects/1/components/0/onClick/0/target", "no object with id"},
  };
  for (const Case& c : cases) {
    // Each case gets a new folder and world, so a load that failed halfway cannot colour the next
    // one.
    TempFolder folder;
    const std::string scene = std::string(R"({ "objects": [
      { "id": "board", "components": [ { "type": "TestSwitchboard" } ] },
      { "id": "b", "components": [ { "type": "Button", "onClick": [ )") + c.call + "] } ] } ] }";
    World world;
    try {
      world.LoadScene(folder.Write("bad.json", scene));
      // Reached when the load accepted the bad binding, which would otherwise pass unnoticed.
      ADD_FAILURE() << c.call;
    } catch (const LoadError& error) {
      EXPECT_EQ(error.jsonPath(), c.path) << c.call;
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

}  // namespace
