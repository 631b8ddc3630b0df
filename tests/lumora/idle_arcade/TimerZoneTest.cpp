/*
 * Checks trigger zones that count while a character stands in them and then act. "Pad" acts once
 * after a second and shows its progress in an image; "Bay" acts after the same wait and then
 * repeats a step every tenth of a second until a step returns false or the character leaves. Tests
 * move "Walker" or "Crate" into a zone, run game time and read the call log, the fill amount or
 * the recorded step times.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora/idle_arcade/ImageProgressUI.h"
#include "lumora/idle_arcade/TimedCallButton.h"
#include "lumora/idle_arcade/TimerProcessButton.h"
#include "platform/physics/CharacterController.h"
#include "platform/ui/Image.h"
#include "tests/lumora/CallLog.h"
#include "tests/lumora/LibraryRig.h"

using Lumora::IdleArcade::ImageProgressUI;
using Lumora::IdleArcade::TimedCallButton;

namespace {

// A process zone that counts its steps and runs out after `budget` of them.
class CountingProcessButton
    : public Lumora::IdleArcade::TimerProcessButton<Platform::CharacterController, ImageProgressUI, CallLog> {
 public:
  Platform::Ref<CallLog> log;
  int budget = 3;
  std::vector<double> actions;  // game times
  std::vector<double> steps;

  // The base fields are described first, then the two that the scene sets by name, "log" and
  // "budget".
  static void Describe(Platform::ComponentFields<CountingProcessButton>& fields) {
    DescribeTimerProcessButton(fields);
    fields.Field("log", &CountingProcessButton::log).Field("budget", &CountingProcessButton::budget);
  }

 protected:
  // Records when the wait ended and returns the object that DoProcess then receives on each step.
  CallLog* DoAction(Platform::CharacterController&) override {
    actions.push_back(GetWorld().GetTime().time());
    return log.Get();
  }
  bool DoProcess(CallLog& target) override {
    steps.push_back(GetWorld().GetTime().time());
    target.Note("step");
    // Counts down before comparing. With a budget of 3 the steps leave 2, 1 and 0, so the third
    // still does its work and then reports the end.
    return --budget > 0;
  }
};
// Has to be constructed before a scene loads, and its name must equal the component type used in
// the JSON.
const Platform::ComponentRegistration<CountingProcessButton> registration("TestCountingProcessButton");

const char* const kScene = R"({ "objects": [
  { "id": "log", "name": "Log", "components": [ { "type": "TestCallLog" } ] },
  { "id": "pad", "name": "Pad", "transform": { "position": [0, 0, 0] }, "components": [
      { "type": "SphereCollider", "isTrigger": true, "radius": 1 },
      { "type": "TimedCallButton", "progressUI": "padFill", "onAction": [ { "target": "log", "method": "Note", "argument": "acted" } ] } ] },
  { "id": "padFill", "name": "PadFill", "parent": "pad", "components": [
      { "type": "Image", "space": "World", "sprite": "radial", "fillAmount": 0 }, { "type": "ImageProgressUI" } ] },
  { "id": "bay", "name": "Bay", "transform": { "position": [10, 0, 0] }, "components": [
      { "type": "SphereCollider", "isTrigger": true, "radius": 1 },
      { "type": "TestCountingProcessButton", "log": "log", "budget": 3 } ] },
  { "id": "walker", "name": "Walker", "transform": { "position": [0, 0, -20] }, "components": [ { "type": "CharacterController" } ] },
  { "id": "crate", "name": "Crate", "transform": { "position": [0, 0, -30] }, "components": [ { "type": "BoxCollider" }, { "type": "Rigidbody" } ] } ] })";

class TimerZoneTest : public ::testing::Test {
 protected:
  void SetUp() override { rig.Load(kScene); }
  void Walk(Platform::Vector3 to) {
    // Moves the character in one jump; the step that follows lets the zones notice it entering or
    // leaving.
    rig.Object("Walker").transform().SetPosition(to);
    rig.Step();
  }
  std::vector<std::string>& Log() { return rig.Get<CallLog>("Log").notes; }
  float Fill() { return rig.Get<Platform::Image>("PadFill").fillAmount; }

  LibraryRig rig;
};

}  // namespace

TEST_F(TimerZoneTest, AButtonActsOnceAfterACharacterStoodOnItForASecond) {
  Walk({0, 0, 0});
  rig.Run(0.5);
  // Half of the one-second wait gives a fill of 0.5; the tolerance covers where the frames fall.
  EXPECT_NEAR(Fill(), 0.5f, 0.04f);
  EXPECT_NEAR(rig.Get<TimedCallButton>("Pad").Progress(), Fill(), 1e-6f);
  rig.Run(0.5 + 2 * LibraryRig::FRAME);  // float frame times add up a hair short
  EXPECT_EQ(Log(), std::vector<std::string>{"acted"});
  EXPECT_FLOAT_EQ(Fill(), 1.0f);
  rig.Run(2.0);
  EXPECT_EQ(Log().size(), 1u) << "staying on does not act again";

  Walk({0, 0, -20});
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  Walk({0, 0, 0});
  // Leaving has reset the count, so the second visit needs its full second again.
  rig.Run(1.05);
  EXPECT_EQ(Log().size(), 2u) << "a new visit acts again";
}

TEST_F(TimerZoneTest, LeavingBeforeTheTimeCancelsAndEmptiesTheDisplay) {
  Walk({0, 0, 0});
  rig.Run(0.9);
  Walk({0, 0, -20});
  // Had the count gone on after leaving, 0.9 s plus 1.0 s would have passed the second and logged
  // a call.
  rig.Run(1.0);
  EXPECT_TRUE(Log().empty());
  EXPECT_FLOAT_EQ(Fill(), 0.0f);
  EXPECT_FALSE(rig.Get<TimedCallButton>("Pad").Counting());
}

TEST_F(TimerZoneTest, OnlyCharactersCount) {
  // The crate has a collider and a Rigidbody but no CharacterController, so 1.5 s in the zone
  // starts nothing.
  rig.Object("Crate").transform().SetPosition({0, 0, 0});
  rig.Run(1.5);
  EXPECT_TRUE(Log().empty());
}

TEST_F(TimerZoneTest, AProcessStepsEveryTenthOfASecondUntilAStepFails) {
  Walk({10, 0, 0});
  const double entered = rig.Now();
  // The wait takes 1 s and the three steps last until about 1.3 s, which leaves time for a wrong
  // fourth step to show.
  rig.Run(2.0);
  auto& bay = rig.Get<CountingProcessButton>("Bay");
  ASSERT_EQ(bay.actions.size(), 1u);
  EXPECT_NEAR(bay.actions[0] - entered, 1.0, 2 * LibraryRig::FRAME);
  ASSERT_EQ(bay.steps.size(), 3u) << "the third step reports the end";
  EXPECT_NEAR(bay.steps[0] - bay.actions[0], 0.1, 2 * LibraryRig::FRAME);
  EXPECT_NEAR(bay.steps[2] - bay.steps[1], 0.1, 2 * LibraryRig::FRAME);
  EXPECT_FALSE(bay.Processing());
}

TEST_F(TimerZoneTest, LeavingStopsAProcess) {
  auto& bay = rig.Get<CountingProcessButton>("Bay");
  // Large enough that the budget cannot run out here, so only leaving can end the process.
  bay.budget = 100;
  Walk({10, 0, 0});
  // One second of waiting and about two steps, so the process is under way.
  rig.Run(1.25);
  EXPECT_TRUE(bay.Processing());
  Walk({0, 0, -20});
  // Counted after the frame in which the character left; another second of processing would add
  // about ten steps.
  const std::size_t steps = bay.steps.size();
  rig.Run(1.0);
  EXPECT_EQ(bay.steps.size(), steps);
  EXPECT_FALSE(bay.Processing());
  EXPECT_FLOAT_EQ(bay.Progress(), 0.0f);
}
