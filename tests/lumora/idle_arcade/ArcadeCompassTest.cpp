/*
 * Checks a compass that turns a pointer at a character's feet towards a target and hides the arrow
 * on it when the target is near. Tests set a target, move the character and step one frame, since
 * turning and hiding are updated per frame. The target is kept as a point, so later changes to the
 * target object have no effect.
 */
#include <gtest/gtest.h>

#include "lumora/idle_arcade/ArcadeCompass.h"
#include "platform/core/World.h"
#include "tests/support/ExpectNear.h"

using Lumora::IdleArcade::ArcadeCompass;
using Platform::Vector3;

namespace {

// A character carrying the compass: the pointer at its feet (height 0.1)
// with its visible arrow, and a target on the floor.
class ArcadeCompassTest : public ::testing::Test {
 protected:
  ArcadeCompassTest() {
    character = &world.CreateGameObject("Player");
    pointer = &world.CreateGameObject("Pointer", &character->transform());
    pointer->transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
    arrow = &world.CreateGameObject("Arrow", &pointer->transform());
    compass = &character->AddComponent<ArcadeCompass>();
    compass->compassObject = pointer->transform();
    compass->visibleObject = *arrow;
    compass->showOnDistance = 5.0f;
    compass->Awake();  // the fields above were set after the first Awake
    target = &world.CreateGameObject("Target");
    target->transform().SetPosition({10.0f, 0.1f, 0.0f});
  }
  void Frame() { world.Step(1.0 / 60.0); }

  // The pointers below refer to objects created in this world and are of use only while it exists.
  Platform::World world;
  Platform::GameObject* character = nullptr;
  Platform::GameObject* pointer = nullptr;
  Platform::GameObject* arrow = nullptr;
  Platform::GameObject* target = nullptr;
  ArcadeCompass* compass = nullptr;
};

}  // namespace

TEST_F(ArcadeCompassTest, HiddenUntilTheFirstTarget) {
  Frame();
  // Without a target the whole pointer is inactive, not just its arrow.
  EXPECT_FALSE(pointer->activeSelf());
  EXPECT_FALSE(compass->HasTarget());
}

TEST_F(ArcadeCompassTest, PointsBeyondTheDistanceAndHidesItsArrowWithinIt) {
  compass->SetTarget(&target->transform());
  Frame();
  EXPECT_TRUE(pointer->activeSelf());
  EXPECT_TRUE(arrow->activeSelf());
  ExpectNear(pointer->transform().forward(), {1.0f, 0.0f, 0.0f}, "faces the target 10 units away");

  // Exactly at the distance the arrow hides, keeping its last direction.
  character->transform().SetPosition({5.0f, 0.0f, 3.0f});
  Frame();
  // The frame before, at z = 3, the distance was about 5.83, so the arrow was still shown. Now it
  // is exactly 5, which already counts as near.
  character->transform().SetPosition({5.0f, 0.0f, 0.0f});
  Frame();
  EXPECT_FALSE(arrow->activeSelf());
  EXPECT_FALSE(compass->Visible());
  // Only the arrow is switched off; its parent stays active.
  EXPECT_TRUE(pointer->activeSelf());

  // The distance is now 5.1, just over the limit of 5, so the arrow returns.
  character->transform().SetPosition({4.9f, 0.0f, 0.0f});
  Frame();
  EXPECT_TRUE(arrow->activeSelf());
}

TEST_F(ArcadeCompassTest, AMissingTargetKeepsTheEarlierPoint) {
  compass->SetTarget(&target->transform());
  // The cast selects the overload that takes a Transform pointer. A null target leaves the point
  // from the previous call in place.
  compass->SetTarget(static_cast<Platform::Transform*>(nullptr));
  EXPECT_TRUE(compass->HasTarget());
  ExpectNear(compass->TargetPosition(), {10.0f, 0.1f, 0.0f});
  EXPECT_TRUE(pointer->activeSelf());

  // A target destroyed later does not matter: the point was taken when it was set.
  world.Destroy(*target);
  character->transform().SetPosition({0.0f, 0.0f, 20.0f});
  Frame();
  // From (0, 0.1, 20) to the stored point (10, 0.1, 0) the direction is (10, 0, -20), normalized.
  ExpectNear(pointer->transform().forward(), glm::normalize(Vector3{10.0f, 0.0f, -20.0f}));
}

TEST_F(ArcadeCompassTest, APointTargetUsesThePointersOwnHeight) {
  compass->SetTarget(Vector3{0.0f, 7.0f, 10.0f});
  // The given height of 7 is replaced by the pointer's 0.1, which keeps the pointer level.
  ExpectNear(compass->TargetPosition(), {0.0f, 0.1f, 10.0f});
  Frame();
  ExpectNear(pointer->transform().forward(), {0.0f, 0.0f, 1.0f}, "level, not tilted up");
}

TEST_F(ArcadeCompassTest, RemovingTheTargetLeavesThePointerShownWhereItPointed) {
  compass->SetTarget(&target->transform());
  Frame();
  compass->RemoveTarget();
  character->transform().SetPosition({0.0f, 0.0f, 20.0f});
  Frame();
  EXPECT_TRUE(arrow->activeSelf());
  // The character has moved, but the pointer keeps its old direction; with the target still set it
  // would face (10, 0, -20).
  ExpectNear(pointer->transform().forward(), {1.0f, 0.0f, 0.0f});
}
