/*
 * Tests objects that appear by falling from the sky, the plain activator that shows and hides at
 * once, and a house that hides its roof while a character is inside. All share one scene, loaded
 * anew for each test and stepped once so that the components have started. Timing is checked by
 * stepping frame by frame and noting when something is first seen, so the expected times carry a
 * slack of a frame and a half. Trigger tests move an object in one jump and then step, since the
 * switcher reacts during the step.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumora/adaptive_environment/CharacterRoofSwitcher.h"
#include "lumora/adaptive_environment/DropFromSkyEnvironmentActivator.h"
#include "tests/lumora/LibraryRig.h"
#include "tests/support/ExpectNear.h"

using namespace Lumora::AdaptiveEnvironment;

namespace {

// C rests at height 1, so a fall that ended at zero instead of the object's own place would show.
// The house's trigger spans x 18 to 22 and z -2 to 2, with walker and ball well outside. The ball
// has a body but no CharacterController.
const char* const kScene = R"({ "objects": [
  { "id": "a", "name": "A", "active": false, "transform": { "position": [0, 0, 0] } },
  { "id": "b", "name": "B", "active": false, "transform": { "position": [2, 0, 0] } },
  { "id": "c", "name": "C", "active": false, "transform": { "position": [4, 1, 0] } },
  { "id": "d", "name": "D", "active": false, "transform": { "position": [6, 0, 0] } },
  { "id": "drop", "name": "Drop", "components": [ { "type": "DropFromSkyEnvironmentActivator", "objectsToShow": ["a", "b", "c"],
      "height": 10, "animationTime": 0.5, "animationInterval": 0.2 } ] },
  { "id": "garden", "name": "Garden", "components": [ { "type": "EnvironmentActivator", "objectsToShow": ["d"] } ] },

  { "id": "house", "name": "House", "transform": { "position": [20, 0, 0] }, "components": [
      { "type": "BoxCollider", "isTrigger": true, "size": [4, 4, 4] },
      { "type": "CharacterRoofSwitcher", "roofObjects": ["roof"], "objectsToDisable": ["inside"] } ] },
  { "id": "roof", "name": "Roof", "parent": "house" },
  { "id": "inside", "name": "InsideSign", "parent": "house", "active": false },
  { "id": "walker", "name": "Walker", "transform": { "position": [20, 0, -20] }, "components": [ { "type": "CharacterController" } ] },
  { "id": "ball", "name": "Ball", "transform": { "position": [20, 0, -30] }, "components": [ { "type": "SphereCollider" }, { "type": "Rigidbody" } ] } ] })";

class EnvironmentActivatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Load(kScene);
    rig.Step();
  }
  DropFromSkyEnvironmentActivator& Drop() { return rig.Get<DropFromSkyEnvironmentActivator>("Drop"); }
  void Move(const std::string& object, Platform::Vector3 to) {
    rig.Object(object).transform().SetPosition(to);
    rig.Step();
  }
  bool Shown(const std::string& name) { return rig.Object(name).activeSelf(); }

  LibraryRig rig;
};

}  // namespace

TEST_F(EnvironmentActivatorTest, ObjectsFallOneAfterAnotherAndTheLastLandingCallsBack) {
  EXPECT_FALSE(Drop().enabled()) << "idle until a fall starts";
  // Negative stands for not happened yet, here and in the two lists below.
  double calledBack = -1.0;
  const double start = rig.Now();
  Drop().Show(false, [&] { calledBack = rig.Now() - start; });
  EXPECT_TRUE(Drop().enabled());
  // Checked before any step: Show itself lifts the objects, C from 1 to 1 + 10 = 11.
  ExpectNear(rig.Object("C").transform().position(), {4, 11, 0}, "waiting up high");

  const std::vector<std::string> names{"A", "B", "C"};
  std::vector<double> appeared(3, -1.0);
  std::vector<double> landed(3, -1.0);
  const std::vector<float> ground{0.0f, 0.0f, 1.0f};
  // The last landing is due at 0.9 seconds, so 1.2 leaves room to see a late one.
  while (rig.Now() - start < 1.2) {
    rig.Step();
    for (std::size_t i = 0; i < names.size(); ++i) {
      const Platform::GameObject& object = rig.Object(names[i]);
      if (appeared[i] < 0 && object.activeSelf()) appeared[i] = rig.Now() - start;
      if (landed[i] < 0 && object.transform().position().y <= ground[i] + 1e-4f) landed[i] = rig.Now() - start;
    }
  }
  const double slack = 1.5 * LibraryRig::FRAME;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_NEAR(appeared[i], 0.2 * static_cast<double>(i), slack) << names[i];
    // Starts are 0.2 apart and a fall takes 0.5, so the landings come at 0.5, 0.7 and 0.9. The
    // falls overlap: B starts while A is still in the air.
    EXPECT_NEAR(landed[i], 0.5 + 0.2 * static_cast<double>(i), slack) << names[i];
  }
  EXPECT_NEAR(calledBack, 0.9, slack);
  EXPECT_FALSE(Drop().enabled());
  EXPECT_FALSE(Drop().running());
}

TEST_F(EnvironmentActivatorTest, AFallsMidwayPositionIsLinear) {
  Drop().Show(false);
  rig.Run(0.25);  // A half way down
  // Ten units in half a second are 20 a second, so the 0.4 allows for 0.02 seconds of error. A
  // fall that sped up evenly from rest would still be at 7.5 here.
  EXPECT_NEAR(rig.Object("A").transform().position().y, 5.0f, 0.4f);
}

TEST_F(EnvironmentActivatorTest, ASilentShowIsImmediate) {
  bool calledBack = false;
  Drop().Show(true, [&] { calledBack = true; });
  // No step has run, so the callback must come from within Show.
  EXPECT_TRUE(calledBack);
  for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(Shown(name)) << name;
  ExpectNear(rig.Object("C").transform().position(), {4, 1, 0}, "in its place");
  EXPECT_FALSE(Drop().enabled());
}

TEST_F(EnvironmentActivatorTest, AnObjectFallsOnlyOnceAndLaterNewcomersFallAtOnce) {
  Drop().Show(false);
  rig.Run(1.0);
  // A has already fallen and D has not. D stands first to show that the list is checked as a whole
  // before anything moves.
  Drop().objectsToShow = {rig.Object("D"), rig.Object("A")};
  EXPECT_THROW(Drop().Show(false), std::logic_error);
  EXPECT_FALSE(Shown("D")) << "a refused show changes nothing";
  ExpectNear(rig.Object("D").transform().position(), {6, 0, 0});

  Drop().objectsToShow = {rig.Object("D")};
  Drop().Show(false);
  // D is due from 0 to 0.5 on a clock that has run on since the first Show, so a single step both
  // shows and lands it.
  rig.Step();
  EXPECT_TRUE(Shown("D")) << "the activator's clock is long past its start";
  EXPECT_LT(rig.Object("D").transform().position().y, 1e-4f) << "and past its landing";
}

TEST_F(EnvironmentActivatorTest, APlainActivatorShowsAndHidesAtOnce) {
  auto& garden = rig.Get<EnvironmentActivator>("Garden");
  bool calledBack = false;
  garden.Show(false, [&] { calledBack = true; });
  EXPECT_TRUE(calledBack);
  EXPECT_TRUE(Shown("D"));
  garden.Hide();
  EXPECT_FALSE(Shown("D"));
}

TEST_F(EnvironmentActivatorTest, TheRoofGoesWhileACharacterIsInside) {
  Move("Ball", {20, 0, 0});
  EXPECT_TRUE(Shown("Roof")) << "only characters count";
  Move("Walker", {20, 0, 0});
  EXPECT_FALSE(Shown("Roof"));
  EXPECT_TRUE(Shown("InsideSign"));
  // The ball is not moved back out, yet the roof returns as soon as the walker leaves.
  Move("Walker", {20, 0, -20});
  EXPECT_TRUE(Shown("Roof"));
  EXPECT_FALSE(Shown("InsideSign"));
}

TEST_F(EnvironmentActivatorTest, ASwitchedOffSwitcherKeepsTheRoofHiddenUntilOnAgainAndLeft) {
  auto& switcher = rig.Get<CharacterRoofSwitcher>("House");
  // Switching off hides the roof at once, with nobody inside.
  switcher.SetActive(false);
  EXPECT_FALSE(Shown("Roof"));
  Move("Walker", {20, 0, 0});
  Move("Walker", {20, 0, -20});
  EXPECT_FALSE(Shown("Roof")) << "ignored while off";
  switcher.SetActive(true);
  // Switching on again does not bring the roof back; it takes a character entering and leaving.
  EXPECT_FALSE(Shown("Roof"));
  Move("Walker", {20, 0, 0});
  Move("Walker", {20, 0, -20});
  EXPECT_TRUE(Shown("Roof"));
}
