/*
 * Tests a component that shows a content object when its animator receives a trigger and hides it
 * again after a duration or on a hide trigger. The scenes are loaded from JSON, and a trigger set
 * on the animator is followed by a world step before its effect is checked.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/animation/TriggerShowAnimation.h"
#include "platform/core/World.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {
constexpr double Frame = 0.1;
}

TEST(TriggerShowAnimationTest, EachTriggerShowsTheContentForItsDurationAndAnotherStartsTheTimeAnew) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("loading.json", R"({ "objects": [
    { "id": "screen", "name": "Screen",
      "components": [ { "type": "Animator" }, { "type": "TriggerShowAnimation", "content": "panel", "duration": 0.5 } ] },
    { "id": "panel", "name": "Panel", "parent": "screen" } ] })"));
  GameObject& panel = *world.FindObject("Panel");
  Animator& animator = *world.FindObject("Screen")->GetComponent<Animator>();
  // Checked before the first step, so loading alone must hide the panel.
  EXPECT_FALSE(panel.activeSelf()) << "hidden from the start";
  world.Step(Frame);
  animator.SetTrigger("in");
  world.Step(Frame);
  EXPECT_FALSE(panel.activeSelf()) << "another trigger";

  animator.SetTrigger("show");
  world.Step(Frame);
  EXPECT_TRUE(panel.activeSelf());
  // The panel is about 0.3 s into its first showing when the second trigger comes. Without a fresh
  // start it would vanish during the four frames further down, since 0.5 s from the first trigger
  // has passed by then.
  for (int i = 0; i < 3; ++i) world.Step(Frame);
  animator.SetTrigger("show");
  world.Step(Frame);
  for (int i = 0; i < 4; ++i) world.Step(Frame);
  EXPECT_TRUE(panel.activeSelf()) << "0.4 s into the second showing";
  world.Step(Frame);
  world.Step(Frame);  // float frame times may leave a hair of the 0.5 s
  EXPECT_FALSE(panel.activeSelf());
}

TEST(TriggerShowAnimationTest, TheHideTriggerHidesTheContentAtOnce) {
  TempFolder folder;
  World world;
  world.LoadScene(folder.Write("label.json", R"({ "objects": [
    { "id": "label", "name": "Label",
      "components": [ { "type": "Animator" },
                      { "type": "TriggerShowAnimation", "content": "text", "trigger": "in", "hideTrigger": "out", "duration": 5 } ] },
    { "id": "text", "name": "Text", "parent": "label" } ] })"));
  GameObject& text = *world.FindObject("Text");
  Animator& animator = *world.FindObject("Label")->GetComponent<Animator>();
  animator.SetTrigger("in");
  world.Step(Frame);
  EXPECT_TRUE(text.activeSelf());
  animator.SetTrigger("out");
  world.Step(Frame);
  // One frame of 0.1 s out of 5 s has passed, so the hide trigger did this and not the clock.
  EXPECT_FALSE(text.activeSelf()) << "long before its 5 s";
  animator.SetTrigger("in");
  world.Step(Frame);
  EXPECT_TRUE(text.activeSelf()) << "shown again by the next trigger";
}
