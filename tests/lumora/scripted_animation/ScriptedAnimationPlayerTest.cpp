/*
 * Drives one animation player on one game object through a real world and compares the times that
 * reach the animation. The fixture creates world, item and player in that order, Recording hands
 * out an animation that logs into a vector owned by the test, and world.Step moves time on by a
 * sixtieth of a second. Play delivers time 0 straight away, and later frames come from the steps.
 * Together the tests fix the order at the end of a run: last frame at 1, callback, then disabling
 * and, if asked for, destruction of the object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "platform/core/World.h"

using Lumora::ScriptedAnimation::IScriptedAnimation;
using Lumora::ScriptedAnimation::ScriptedAnimationPlayer;

namespace {

constexpr double Frame = 1.0 / 60.0;

// Records every normalised time it is given.
class RecordingAnimation : public IScriptedAnimation {
 public:
  explicit RecordingAnimation(std::vector<float>& log) : _log(log) {}
  void AnimateFrame(float t) override { _log.push_back(t); }

 private:
  std::vector<float>& _log;
};

class ScriptedAnimationPlayerTest : public ::testing::Test {
 protected:
  // The animation keeps a reference to the log, so the vector has to outlive every step in which
  // that animation can still run.
  std::unique_ptr<IScriptedAnimation> Recording(std::vector<float>& log) {
    return std::make_unique<RecordingAnimation>(log);
  }
  // Compares addresses only and reads nothing from the object, so it can also be asked about an
  // item that has left the world.
  bool Alive(const Platform::GameObject& object) const {
    for (Platform::GameObject* live : world.Objects()) {
      if (live == &object) return true;
    }
    return false;
  }

  // Members are initialised in declaration order: item needs world, and player needs item, so
  // these three must stay in this sequence.
  Platform::World world;
  Platform::GameObject& item = world.CreateGameObject("item");
  ScriptedAnimationPlayer& player = item.AddComponent<ScriptedAnimationPlayer>();
  std::vector<float> times;
};

}  // namespace

TEST_F(ScriptedAnimationPlayerTest, NonPositiveLengthChangesNothing) {
  player.Play(Recording(times), 1.0f, true, false);
  world.Step(Frame);
  std::vector<float> ignored;
  // A refused call must not replace the running animation, and its callback fails the test if it
  // is ever run.
  for (float length : {0.0f, -1.0f}) player.Play(Recording(ignored), length, true, true, [] { FAIL(); });
  EXPECT_TRUE(ignored.empty());  // not even the first frame
  world.Step(Frame);
  ASSERT_EQ(times.size(), 3u);  // the running animation went on
  EXPECT_NEAR(times[2], 2.0f / 60.0f, 1e-5f);
  EXPECT_NEAR(player.remainingTime(), 1.0f - 2.0f / 60.0f, 1e-5f);
}

TEST_F(ScriptedAnimationPlayerTest, TimeRunsFromZeroToExactlyOne) {
  player.Play(Recording(times), 0.05f, true, false);
  EXPECT_EQ(times, std::vector<float>{0.0f});  // applied at Play
  for (int frame = 0; frame < 5; ++frame) world.Step(Frame);
  ASSERT_EQ(times.size(), 4u);
  EXPECT_NEAR(times[1], 1.0f / 3.0f, 1e-4f);
  EXPECT_NEAR(times[2], 2.0f / 3.0f, 1e-4f);
  EXPECT_EQ(times[3], 1.0f);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.enabled());
}

TEST_F(ScriptedAnimationPlayerTest, LengthShorterThanAFrameEndsInTheNextFrame) {
  bool enabledInCallback = false;
  bool aliveInCallback = false;
  int calls = 0;
  // One step is 1/60 s, about 16.7 times this length, yet the time delivered must be exactly 1.
  player.Play(Recording(times), 0.001f, true, true, [&] {
    ++calls;
    enabledInCallback = player.enabled();
    aliveInCallback = Alive(item);
  });
  EXPECT_EQ(times, std::vector<float>{0.0f});
  world.Step(Frame);
  EXPECT_EQ(times, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(calls, 1);
  // Callback first, then the destruction and the disabling.
  EXPECT_TRUE(enabledInCallback);
  EXPECT_TRUE(aliveInCallback);
  EXPECT_FALSE(Alive(item));
}

TEST_F(ScriptedAnimationPlayerTest, EndDisablesWithoutDestroying) {
  player.Play(Recording(times), 0.001f, true, false);
  world.Step(Frame);
  world.Step(Frame);
  EXPECT_TRUE(Alive(item));
  EXPECT_FALSE(player.enabled());
  EXPECT_EQ(times.size(), 2u);  // no frames once ended
}

TEST_F(ScriptedAnimationPlayerTest, NewPlayReplacesWithoutFinalFrameOrCallback) {
  int firstCallbacks = 0;
  int secondCallbacks = 0;
  player.Play(Recording(times), 1.0f, true, false, [&] { ++firstCallbacks; });
  world.Step(Frame);
  std::vector<float> second;
  player.Play(Recording(second), 0.001f, true, false, [&] { ++secondCallbacks; });
  world.Step(Frame);
  EXPECT_EQ(times.size(), 2u);
  // The replaced animation stopped at 1/60 and is not brought to its end.
  EXPECT_NE(times.back(), 1.0f);
  EXPECT_EQ(second, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_EQ(firstCallbacks, 0);
  EXPECT_EQ(secondCallbacks, 1);
}

TEST_F(ScriptedAnimationPlayerTest, DisabledRunnerWaitsUntilEnabled) {
  player.SetEnabled(false);
  player.Play(Recording(times), 0.001f, true, false);
  world.Step(Frame);
  // The single entry is the 0 applied by Play; the step adds nothing while the player is disabled.
  EXPECT_EQ(times.size(), 1u);
  player.SetEnabled(true);
  world.Step(Frame);
  EXPECT_EQ(times.back(), 1.0f);
}

TEST_F(ScriptedAnimationPlayerTest, CallbackMayChainTheNextFlight) {
  std::vector<float> next;
  // The callback starts a new run while the old one is ending, so the player may disable itself
  // only if no new run has begun.
  player.Play(Recording(times), 0.001f, true, false, [&] { player.Play(Recording(next), 0.001f, true, false); });
  world.Step(Frame);
  EXPECT_TRUE(player.enabled());  // kept for the chained flight
  world.Step(Frame);
  EXPECT_EQ(next, (std::vector<float>{0.0f, 1.0f}));
  EXPECT_FALSE(player.enabled());
}

TEST_F(ScriptedAnimationPlayerTest, NullAnimationIsRefused) {
  EXPECT_THROW(player.Play(nullptr, 1.0f, true, false), std::invalid_argument);
  EXPECT_FALSE(player.isPlaying());
}
