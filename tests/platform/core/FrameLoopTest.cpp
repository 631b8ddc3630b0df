/*
 * Checks which components get the frame callbacks and how a World treats a frame length that makes
 * no sense. The component classes append a line to the shared list in Calls, which the tests clear
 * and compare. FrameCallbacksOf works out from a type which callbacks it overrides, inherited
 * overrides included, and this must hold for components added in code as well as for those a scene
 * creates by registered name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

constexpr double kFrame = 1.0 / 60;

std::vector<std::string>& Calls() {
  // Lives through the whole run, so a test must clear it before use.
  static std::vector<std::string> calls;
  return calls;
}

// Each overrides some of the frame callbacks; the frame lists must follow
// the overrides wherever they are declared.
class Physical : public Component {
 public:
  void FixedUpdate() override { Calls().push_back("Physical.FixedUpdate"); }
};
class Follower : public Component {
 public:
  void LateUpdate() override { Calls().push_back("Follower.LateUpdate"); }
};
class Ticker : public Component {
 public:
  void Update() override { Calls().push_back(label + ".Update"); }
  std::string label = "Ticker";
};
class InheritedTicker : public Ticker {};  // overrides nothing itself
class Listener : public Component {};    // reacts to nothing per frame
// Lets the scene JSON below create the type by this name.
const ComponentRegistration<InheritedTicker> inheritedRegistration("FrameLoopTestInheritedTicker");

static_assert(FrameCallbacksOf<Physical>() == FrameCallbacks::FixedUpdate);
static_assert(FrameCallbacksOf<InheritedTicker>() == FrameCallbacks::Update);
static_assert(FrameCallbacksOf<Listener>() == FrameCallbacks::None);

int Count(const std::string& call) {
  int count = 0;
  for (const std::string& each : Calls()) count += each == call ? 1 : 0;
  return count;
}

}  // namespace

TEST(FrameLoopTest, EachFrameCallbackReachesTheComponentsWhoseTypeOverridesIt) {
  Calls().clear();
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("scene.json", R"({ "objects": [
    { "id": "loaded", "components": [ { "type": "FrameLoopTestInheritedTicker" } ] } ] })"));
  GameObject& object = world.CreateGameObject("object");
  object.AddComponent<Physical>();
  object.AddComponent<Follower>();
  object.AddComponent<Listener>();
  object.AddComponent<InheritedTicker>().label = "Added";
  world.Step(0.02);  // one physics step
  // The loaded component keeps the default label Ticker and the added one is relabelled, which
  // tells the two apart.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"Physical.FixedUpdate", "Ticker.Update", "Added.Update",
                                               "Follower.LateUpdate"}));
}

TEST(FrameLoopTest, ABadFrameLengthCountsAsNothingAndIsLoggedOnce) {
  const double bad[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity(), -0.5};
  for (const double length : bad) {
    SCOPED_TRACE(length);
    Calls().clear();
    LogCapture log;
    World world;
    world.CreateGameObject("body").AddComponent<Physical>();
    world.Step(0.02);
    world.Step(length);
    world.Step(length);
    EXPECT_EQ(world.GetTime().time(), 0.02);
    EXPECT_EQ(world.GetTime().deltaTime(), 0.0f);
    // The two bad frames still count as frames, though they add no time.
    EXPECT_EQ(world.GetTime().frameCount(), 3);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("counted as 0"));

    world.Step(0.02);
    EXPECT_NEAR(world.GetTime().time(), 0.04, 1e-12) << "game time goes on";
    // One step of 0.02 s before the bad frames and one after. A NaN added to the time would have
    // spoilt it for good, as any sum with NaN is NaN.
    EXPECT_EQ(Count("Physical.FixedUpdate"), 2) << "and so do the physics steps";
  }
}
