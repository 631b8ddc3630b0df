/*
 * Drives an arrow whose bones travel along a rail one after another, and watches its mesh, colour
 * and lifetime frame by frame. The fixture builds the arrow on an inactive object, fills its
 * fields, activates it and takes one step, after which each bone carries its own mover. Tests then
 * call StartArrow and step the world; visibility and alpha are read from the renderer, progress
 * from the movers. A finished fade either starts the run again or removes the object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lumora/rail_system/RailArrow.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "tests/lumora/rail_system/RailRig.h"

using namespace RailRig;

namespace {

class RailArrowTest : public ::testing::Test {
 protected:
  RailArrowTest() {
    Platform::GameObject& object = world.CreateGameObject("Arrow");
    // Awake would run as soon as a component is added to an active object, with the rail, renderer
    // and points still unset.
    object.SetActive(false);  // fields first, then Awake
    renderer = &object.AddComponent<Platform::MeshRenderer>();
    renderer->color = {0.2f, 0.6f, 1.0f, 1.0f};
    arrow = &object.AddComponent<RailArrow>();
    arrow->rail = &rail;
    arrow->meshRenderer = renderer;
    arrow->frontPoint = &world.CreateGameObject("Head").AddComponent<RailPointController>();
    for (int i = 0; i < 3; ++i) {
      Platform::GameObject& bone = world.CreateGameObject("Bone" + std::to_string(i), &object.transform());
      arrow->points.emplace_back(bone.transform());
    }
    // The offsets add up from bone to bone: with 0.2 each, the third bone starts 0.4 s after the
    // first.
    arrow->pointTimeOffset = {0.2f, 0.2f, 0.2f};
    object.SetActive(true);
    world.Step(Frame);  // Start: the movers
  }

  // The mover is added to the bone during the fixture's first step, so this must not be called
  // earlier: the pointer is dereferenced unchecked.
  RailPointController& Bone(std::size_t index) {
    return *arrow->points[index]->gameObject().GetComponent<RailPointController>();
  }
  // Looks the object up by name because the arrow and renderer pointers dangle once the arrow has
  // been removed.
  bool Alive() const { return world.FindObject("Arrow") != nullptr; }

  Platform::World world;
  // Built from world, so it has to stay declared after it; members are initialised in order of
  // declaration.
  Rail& rail = StraightRail(world, "guide", {0, 0, 0}, {6, 0, 0});
  Platform::MeshRenderer* renderer = nullptr;
  RailArrow* arrow = nullptr;
};

}  // namespace

TEST_F(RailArrowTest, BonesStartOneAfterAnotherAndTheMeshShowsWithTheLast) {
  EXPECT_FALSE(arrow->IsRunning());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(arrow->points[i]->gameObject().GetComponent<RailPointController>(), nullptr) << "a mover per bone";
  }
  arrow->StartArrow();
  EXPECT_FALSE(renderer->enabled());
  EXPECT_EQ(renderer->color.a, 0.0f);
  std::vector<double> starts;
  for (int frame = 0; frame < 60 && starts.size() < 3; ++frame) {
    world.Step(Frame);
    // A loop and not an if, so that two bones starting in the same frame are both recorded.
    while (starts.size() < 3 && Bone(starts.size()).CurrentT() > 0.0f) {
      starts.push_back(world.GetTime().time());
      EXPECT_EQ(renderer->enabled(), starts.size() == 3) << "hidden until the last bone starts";
    }
  }
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_NEAR(starts[1] - starts[0], 0.2, 0.02);
  EXPECT_NEAR(starts[2] - starts[1], 0.2, 0.02);
  EXPECT_TRUE(arrow->IsShown());
  // The bones string out along the rail, the first ahead.
  EXPECT_GT(Bone(0).CurrentT(), Bone(1).CurrentT());
  EXPECT_GT(Bone(1).CurrentT(), Bone(2).CurrentT());
}

TEST_F(RailArrowTest, ColourKeepsItsHueWhileTheAlphaRunsUpAndDownEachRun) {
  arrow->StartArrow();
  const auto& initial = arrow->InitialColor();
  // The colour is held as bytes: 0.2 * 255 = 51, 0.6 * 255 = 153, 1.0 * 255 = 255.
  EXPECT_EQ(initial[0], 51);
  EXPECT_EQ(initial[1], 153);
  EXPECT_EQ(initial[2], 255);
  std::vector<float> alphas;
  int restarts = 0;
  bool wasShown = false;
  // Six seconds cover the head's run of 3 s, the fade and the beginning of the next run.
  for (int frame = 0; frame < 6 * 60; ++frame) {
    world.Step(Frame);
    EXPECT_EQ(renderer->color.r, 51 / 255.0f);
    EXPECT_EQ(renderer->color.g, 153 / 255.0f);
    EXPECT_EQ(renderer->color.b, 1.0f);
    const float steps = renderer->color.a * 255.0f;
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "alpha in 8-bit steps";
    // Only changes are stored, so long stretches of constant alpha take one entry.
    if (alphas.empty() || alphas.back() != renderer->color.a) alphas.push_back(renderer->color.a);
    // Going from shown to hidden marks a new run, since the mesh is hidden until the last bone
    // starts again.
    if (wasShown && !renderer->enabled()) ++restarts;
    wasShown = renderer->enabled();
  }
  // Head at 2 units/s on 6 units: a run of 3 s, a quarter second of fading.
  EXPECT_GE(restarts, 1);
  bool reachedFull = false;
  bool fellBack = false;
  for (float alpha : alphas) {
    if (alpha == 1.0f) reachedFull = true;
    // A zero counts only after full alpha was seen; the list also holds the zero from before the
    // fade-in.
    if (reachedFull && alpha == 0.0f) fellBack = true;
  }
  EXPECT_TRUE(reachedFull);
  EXPECT_TRUE(fellBack);
}

TEST_F(RailArrowTest, FadeOutRemovesOrRestarts) {
  arrow->StartArrow();
  // Fifty frames, about 0.8 s, are past the start of the last bone and well short of the end of
  // the head's 3 s run, so the arrow is shown and no fade of its own has begun.
  for (int frame = 0; frame < 50; ++frame) world.Step(Frame);
  ASSERT_TRUE(arrow->IsShown());
  arrow->FadeOut(false);
  // Sixteen frames are about 0.27 s: just past the quarter second of fading, but too short for the
  // last bone to have started again.
  for (int frame = 0; frame < 16; ++frame) world.Step(Frame);
  EXPECT_TRUE(Alive());
  EXPECT_FALSE(renderer->enabled()) << "restarted: hidden while the bones start again";
  EXPECT_TRUE(arrow->IsRunning());

  for (int frame = 0; frame < 50; ++frame) world.Step(Frame);
  arrow->FadeOut(true);
  const double asked = world.GetTime().time();
  while (Alive() && world.GetTime().time() < asked + 1.0) world.Step(Frame);
  EXPECT_FALSE(Alive());
  EXPECT_NEAR(world.GetTime().time() - asked, 0.25, 0.02);
}

TEST_F(RailArrowTest, MismatchedOffsetsLeaveTheArrowIdle) {
  Platform::GameObject& object = world.CreateGameObject("Broken");
  object.SetActive(false);
  RailArrow& broken = object.AddComponent<RailArrow>();
  broken.rail = &rail;
  broken.points.emplace_back(world.CreateGameObject("B0").transform());
  broken.pointTimeOffset = {0.1f, 0.1f};
  // Asks for an automatic start, so that staying idle can only come from the mismatch and not from
  // a missing StartArrow.
  broken.playOnStart = true;
  // Has to exist before the activation below, as the message may be logged from there on.
  Platform::LogCapture log;
  object.SetActive(true);
  world.Step(Frame);
  EXPECT_TRUE(log.Contains("1 points but 2 time offsets"));
  EXPECT_FALSE(broken.IsRunning());
}
