/*
 * Steps a World by fixed amounts and checks when a component's sequences resume after a wait and
 * what ends them early. Waiter notes the frame count at each stage of its sequence, so its list of
 * marks shows both how far the sequence got and in which frames it resumed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/World.h"

using namespace Platform;

namespace {

// Marks the frames at which its sequence passes each step.
class Waiter : public Component {
 public:
  std::vector<long long> marks;
  void Start() override { StartSequence(Run()); }
  Sequence Run() {
    marks.push_back(GetWorld().GetTime().frameCount());
    co_await Wait(0.5f);
    marks.push_back(GetWorld().GetTime().frameCount());
    co_await NextFrame{};
    marks.push_back(GetWorld().GetTime().frameCount());
    co_await Wait(0.0f);
    marks.push_back(GetWorld().GetTime().frameCount());
  }
};

}  // namespace

TEST(SequenceTest, WaitsResumeAtTheFirstFrameTheirTimeHasPassed) {
  World world;
  Waiter& waiter = world.CreateGameObject("w").AddComponent<Waiter>();
  for (int i = 0; i < 40; ++i) world.Step(0.1f);
  // Started at frame 1 (0.1 s); 0.5 s later is frame 6; then one frame each.
  EXPECT_EQ(waiter.marks, (std::vector<long long>{1, 6, 7, 8}));
  EXPECT_FALSE(waiter.HasSequences());
}

TEST(SequenceTest, DeactivatingTheObjectStopsItsSequencesForGood) {
  World world;
  GameObject& object = world.CreateGameObject("w");
  Waiter& waiter = object.AddComponent<Waiter>();
  world.Step(0.1f);
  // Off and on again between two steps, so no frame sees the object inactive. Had the sequence
  // survived, the 20 steps below would add 6, 7 and 8 to the marks, and a second Start would add a
  // mark of its own.
  object.SetActive(false);
  object.SetActive(true);
  for (int i = 0; i < 20; ++i) world.Step(0.1f);
  EXPECT_EQ(waiter.marks, (std::vector<long long>{1}));
}

TEST(SequenceTest, DisablingOnlyTheComponentLetsItsSequencesRun) {
  World world;
  Waiter& waiter = world.CreateGameObject("w").AddComponent<Waiter>();
  world.Step(0.1f);
  waiter.SetEnabled(false);
  for (int i = 0; i < 20; ++i) world.Step(0.1f);
  EXPECT_EQ(waiter.marks.size(), 4u);
}

TEST(SequenceTest, SequenceMayStopItselfAndStartAnother) {
  class Juggler : public Component {
   public:
    int ran = 0;
    void Start() override { StartSequence(First()); }
    Sequence First() {
      co_await Wait(0.1f);
      // Stopping the sequence from inside itself does not cut it off at this line: the body runs
      // on to its next co_await, so Second is still started. A result of 1 shows both halves,
      // Second having run once and the 100 not having been added.
      StopAllSequences();
      StartSequence(Second());
      co_await Wait(0.1f);
      ran += 100;  // never reached: stopped above
    }
    Sequence Second() {
      ++ran;
      co_return;
    }
  };
  World world;
  Juggler& juggler = world.CreateGameObject("j").AddComponent<Juggler>();
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_EQ(juggler.ran, 1);
}
