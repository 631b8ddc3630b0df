/*
 * Checks that the character animator turns carrying and working states into animator flags, and
 * that working also hides the bag. The fixture builds one character in its own world and runs a
 * frame before a test calls the component directly.
 */
#include <gtest/gtest.h>

#include "game/player/CharacterAnimator.h"
#include "game/player/PlayerBag.h"
#include "platform/animation/Animator.h"
#include "platform/core/World.h"

using namespace Platform;
using GAME::Player::CharacterAnimator;
using GAME::Player::PlayerBag;

namespace {

// A character with an animator, a bag and the bag's attachment point.
struct AnimatedCharacter {
  AnimatedCharacter() {
    GameObject& character = world.CreateGameObject("Character");
    bagPoint = &world.CreateGameObject("BagPoint", &character.transform());
    animator = &character.AddComponent<Animator>();
    characterAnimator = &character.AddComponent<CharacterAnimator>();
    characterAnimator->animator = animator;
    // The bag holds the attachment point that the animator component is expected to hide, so both
    // components must sit on the same character.
    character.AddComponent<PlayerBag>().playerBagTransformPoint = bagPoint->transform();
    // One frame passes so that the components have started before a test uses them.
    world.Step(1.0 / 60);
  }
  // The pointers below refer to objects living in this world and are valid only as long as it is.
  World world;
  GameObject* bagPoint = nullptr;
  Animator* animator = nullptr;
  CharacterAnimator* characterAnimator = nullptr;
};

}  // namespace

TEST(CharacterAnimatorTest, CarryingStatusSetsTheCarryingFlag) {
  AnimatedCharacter rig;
  rig.characterAnimator->PlayerCarryingStatus(true);
  EXPECT_TRUE(rig.animator->GetBool("carrying"));
  EXPECT_FALSE(rig.animator->GetBool("working"));
  rig.characterAnimator->PlayerCarryingStatus(false);
  EXPECT_FALSE(rig.animator->GetBool("carrying"));
}

TEST(CharacterAnimatorTest, WorkingHidesTheBagAndStoppingShowsItAgain) {
  AnimatedCharacter rig;
  ASSERT_TRUE(rig.bagPoint->activeSelf());

  rig.characterAnimator->PlayerWorking(true);
  EXPECT_TRUE(rig.animator->GetBool("working"));
  EXPECT_FALSE(rig.bagPoint->activeSelf());

  rig.characterAnimator->PlayerWorking(false);
  EXPECT_FALSE(rig.animator->GetBool("working"));
  EXPECT_TRUE(rig.bagPoint->activeSelf());
  // Ending work must not switch carrying on, since this character never picked anything up.
  EXPECT_FALSE(rig.animator->GetBool("carrying"));
}
