/*
 * Drives character controllers against floors, walls, slopes and other colliders and checks where
 * they end up. Most tests build blocks in the fixture's world, add a character whose Walker calls
 * Move once per physics step, and advance the world by kStep; the overlap and inactive tests call
 * Move directly and never step the world. Expected positions follow from speed × 0.02 per step and
 * from the default capsule, which has a radius of 0.5 and its lowest point at the object's
 * position.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

using namespace Platform;

namespace {

// One Step of this length runs one physics step, so a speed of 5 moves a character 0.1 units per
// call.
constexpr double kStep = 0.02;

// Moves its controller by velocity every physics step, as the player's movement does.
class Walker : public Component {
 public:
  Vector3 velocity{0.0f};  // [units/s]
  void FixedUpdate() override {
    // The controller is used without a null check, so a Walker needs one on the same object;
    // Character() adds it first.
    GetComponent<CharacterController>()->Move(velocity * GetWorld().GetTime().deltaTime());
  }
};

class CharacterControllerTest : public ::testing::Test {
 protected:
  BoxCollider& Block(const std::string& name, Vector3 position, Vector3 size) {
    GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // A floor whose top is at y = 0, 40 × 40 around the origin.
  void Floor() { Block("floor", Vector3(0, -0.5f, 0), Vector3(40, 1, 40)); }
  // With the default velocity the Walker asks for zero motion, which leaves the position to direct
  // calls of Move.
  CharacterController& Character(Vector3 position, Vector3 velocity = Vector3(0.0f)) {
    GameObject& object = world.CreateGameObject("character");
    object.transform().SetPosition(position);
    CharacterController& controller = object.AddComponent<CharacterController>();
    object.AddComponent<Walker>().velocity = velocity;
    return controller;
  }
  // The position is at the character's feet, so y is 0 when it stands on Floor().
  Vector3 Position(const CharacterController& controller) const { return controller.transform().position(); }

  World world;
};

}  // namespace

TEST_F(CharacterControllerTest, PushingDiagonallyIntoAWallSlidesAlongItNeverThrough) {
  Floor();
  Block("wall", Vector3(2.5f, 1, 0), Vector3(1, 2, 40));  // its face at x = 2
  // At 0.1 units per step the capsule touches the wall after 15 steps, at x = 2 − 0.5 = 1.5, and
  // slides for the other 85. The downward part keeps it pressed on the floor so that it counts as
  // grounded.
  CharacterController& character = Character(Vector3(0.0f), Vector3(5, -4, 5));
  for (int i = 0; i < 100; ++i) {
    world.Step(kStep);
    ASSERT_LE(Position(character).x, 1.5f + 1e-3f) << "step " << i;
  }
  EXPECT_NEAR(Position(character).x, 1.5f, 1e-3f);
  EXPECT_GT(Position(character).z, 9.5f) << "the motion along the wall is kept";
  EXPECT_NEAR(Position(character).y, 0.0f, 1e-3f);
  EXPECT_TRUE(character.isGrounded());
  // velocity() reports the motion achieved, not the one asked for: x was 5 as well, but the wall
  // took it.
  EXPECT_NEAR(character.velocity().z, 5.0f, 0.01f);
  EXPECT_NEAR(character.velocity().x, 0.0f, 0.01f);
}

TEST_F(CharacterControllerTest, FallsOntoAFloorAndStandsThereUnderAConstantDownwardPush) {
  Floor();
  CharacterController& character = Character(Vector3(0, 1, 0), Vector3(0, -4, 0));
  world.Step(kStep);
  EXPECT_FALSE(character.isGrounded());
  // One step at −4 units/s: 1 − 4 × 0.02 = 0.92. The floor is reached in the 13th step, so the 50
  // steps below are ample.
  EXPECT_NEAR(Position(character).y, 0.92f, 1e-4f);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  EXPECT_NEAR(Position(character).y, 0.0f, 1e-3f);
  EXPECT_TRUE(character.isGrounded());
  EXPECT_NEAR(character.velocity().y, 0.0f, 0.05f);

  character.GetComponent<Walker>()->velocity = Vector3(10, -4, 0);
  // 150 steps of 0.2 would cover 30 units. The edge is passed after about 100 of them, which
  // leaves some 50 steps of 0.08 to fall well below −1.
  for (int i = 0; i < 150; ++i) world.Step(kStep);  // past the edge at x = 20
  EXPECT_FALSE(character.isGrounded());
  EXPECT_LT(Position(character).y, -1.0f);
}

TEST_F(CharacterControllerTest, StandsOnAWalkableSlopeWithoutSlidingAndWalksUpIt) {
  BoxCollider& ramp = Block("ramp", Vector3(0.0f), Vector3(20, 1, 20));
  ramp.transform().SetLocalEulerAngles(Vector3(0, 0, 30));  // its top rises towards +x
  CharacterController& character = Character(Vector3(0, 2, 0), Vector3(0, -4, 0));
  for (int i = 0; i < 60; ++i) world.Step(kStep);
  ASSERT_TRUE(character.isGrounded());
  // The resting height is measured because a round bottom touches a slope beside its lowest point:
  // the surface at x = 0 is at 0.5 / cos 30° ≈ 0.58, but the feet hang about 0.08 above it.
  const Vector3 resting = Position(character);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  EXPECT_NEAR(glm::length(Position(character) - resting), 0.0f, 1e-3f) << "no creeping down the slope";

  character.GetComponent<Walker>()->velocity = Vector3(2, -4, 0);
  for (int i = 0; i < 50; ++i) world.Step(kStep);  // 2 units uphill
  // The horizontal motion is kept in full and the climb is added to it: 50 × 0.04 = 2 units in x
  // and 2 × tan 30° ≈ 1.15 in y.
  EXPECT_NEAR(Position(character).x, resting.x + 2.0f, 1e-2f);
  EXPECT_NEAR(Position(character).y, resting.y + 2.0f * std::tan(30.0f * Math::Deg2Rad), 1e-2f);
  EXPECT_TRUE(character.isGrounded());
}

TEST_F(CharacterControllerTest, SolidObstaclesOfEveryKindStopItWhereTheyTouch) {
  struct Case {
    const char* what;
    float speed;                        // [units/s] towards +z
    float stopZ;                        // where the capsule's surface meets the obstacle
    // A plain function pointer, so the lambdas below can't capture; each gets its world as the
    // argument.
    void (*build)(World&);
  };
  // stopZ is compared with the character's position, so it is the obstacle's near side less the
  // radius of 0.5. The box gives 3 − 0.5 − 0.5 = 2.0 and the thin wall 3 − 0.05 − 0.5 = 2.45.
  const Case cases[] = {
      {"box", 5.0f, 2.0f,
       [](World& w) {
         GameObject& o = w.CreateGameObject("box");
         o.transform().SetPosition(Vector3(0, 1, 3));
         o.AddComponent<BoxCollider>().size = Vector3(2, 2, 1);
       }},
      {"thin wall at high speed", 40.0f, 2.45f,
       [](World& w) {
         // At 40 units/s a step is 0.8 long, eight times the wall's thickness. The fourth step
         // would end at z = 3.2, already past the wall's middle, so testing the end position alone
         // could push the character out on the far side.
         GameObject& o = w.CreateGameObject("wall");
         o.transform().SetPosition(Vector3(0, 1, 3));
         o.AddComponent<BoxCollider>().size = Vector3(40, 2, 0.1f);
       }},
      {"sphere", 5.0f, 2.0f,
       [](World& w) {
         GameObject& o = w.CreateGameObject("ball");
         o.transform().SetPosition(Vector3(0, 1, 3));
         o.AddComponent<SphereCollider>();
       }},
      {"capsule", 5.0f, 2.0f,
       [](World& w) {
         GameObject& o = w.CreateGameObject("post");
         o.transform().SetPosition(Vector3(0, 0, 3));
         o.AddComponent<CapsuleCollider>().center = Vector3(0, 1, 0);
       }},
      {"another controller", 5.0f, 2.0f,
       [](World& w) {
         GameObject& o = w.CreateGameObject("other");
         o.transform().SetPosition(Vector3(0, 0, 3));
         o.AddComponent<CharacterController>();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new world for each case, because the obstacles all stand at z = 3 and would otherwise pile
    // up.
    World fresh;
    c.build(fresh);
    GameObject& object = fresh.CreateGameObject("character");
    CharacterController& character = object.AddComponent<CharacterController>();
    object.AddComponent<Walker>().velocity = Vector3(0, 0, c.speed);
    for (int i = 0; i < 50; ++i) {
      fresh.Step(kStep);
      // Checked after each step, so that passing through the obstacle for a moment fails as well.
      ASSERT_LE(character.transform().position().z, c.stopZ + 1e-3f) << "step " << i;
    }
    EXPECT_NEAR(character.transform().position().z, c.stopZ, 2e-3f);
  }
}

TEST_F(CharacterControllerTest, PassesThroughTriggersItsOwnPartsAndControllersThatDetectNothing) {
  BoxCollider& zone = Block("zone", Vector3(0, 1, 3), Vector3(2, 2, 1));
  zone.isTrigger = true;
  GameObject& ghost = world.CreateGameObject("ghost");
  ghost.transform().SetPosition(Vector3(0, 0, 5));
  ghost.AddComponent<CharacterController>().detectCollisions = false;
  CharacterController& character = Character(Vector3(0.0f), Vector3(0, 0, 5));
  // Something carried in front of it, solid but part of its own body.
  GameObject& tray = world.CreateGameObject("tray", &character.transform());
  // The tray spans z 0.3 … 0.9 ahead of the character and so reaches into the capsule, whose front
  // is at 0.5. If it counted as an obstacle, the walk would be blocked from the start.
  tray.transform().SetLocalPosition(Vector3(0, 1, 0.6f));
  tray.AddComponent<BoxCollider>().size = Vector3(0.6f, 0.2f, 0.6f);
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  // 100 steps of 0.1 make exactly 10 units, so being slowed by the zone at z = 3 or the ghost at z
  // = 5 would show.
  EXPECT_NEAR(Position(character).z, 10.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, OverlapRecoveryPushesOutWhileWithoutItOnlySinkingDeeperIsUndone) {
  Block("crate", Vector3(0.7f, 1, 0), Vector3(1, 2, 4));  // overlaps the capsule by 0.3
  CharacterController& character = Character(Vector3(0.0f));
  character.enableOverlapRecovery = false;
  character.Move(Vector3(0.0f));
  EXPECT_NEAR(Position(character).x, 0.0f, 1e-4f) << "left where it is";
  // This would deepen the overlap from 0.3 to 0.5, so the whole motion is dropped.
  character.Move(Vector3(0.2f, 0, 0));
  EXPECT_NEAR(Position(character).x, 0.0f, 1e-4f) << "no deeper";
  character.Move(Vector3(-0.1f, 0, 0));
  EXPECT_NEAR(Position(character).x, -0.1f, 1e-4f) << "out freely";

  character.enableOverlapRecovery = true;
  // Recovery happens inside Move, even for zero motion. The crate's face is at 0.7 − 0.5 = 0.2, so
  // touching it puts the character at 0.2 − 0.5 = −0.3.
  character.Move(Vector3(0.0f));
  EXPECT_NEAR(Position(character).x, -0.3f, 1e-4f) << "pushed out to touch the crate";
}

TEST_F(CharacterControllerTest, MoveOnAnInactiveControllerLogsAndStays) {
  CharacterController& character = Character(Vector3(1, 0, 0));
  character.SetEnabled(false);
  // The capture has to exist before the call whose message it is to hold.
  LogCapture capture;
  character.Move(Vector3(1, 0, 0));
  EXPECT_TRUE(capture.Contains("inactive character controller of 'character'"));
  EXPECT_EQ(Position(character), Vector3(1, 0, 0));
}
