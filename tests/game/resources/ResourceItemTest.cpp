/*
 * Checks which codes change an item's kind and how its visual travels after the item has been
 * moved to a new place. The item's own transform jumps to its destination at once, while the child
 * boxWrapper starts at the old world pose and is animated back to rest by the scripted animation
 * player. Callers therefore have to read the old pose before moving the item and pass it to the
 * throw or shift call. The tests step the world in 0.05 s frames and compare the wrapper's pose
 * with known moments of each flight.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/resources/ResourceItem.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "platform/core/World.h"
#include "tests/game/StorageRig.h"
#include "tests/support/ExpectNear.h"

using GAME::Basic::ResourceList;
using GAME::Resources::ResourceItem;
using Platform::Vector3;

namespace {


// A flour sack lying at (3, 0, 0) and a holder at the origin to receive it.
struct ItemRig {
  ItemRig() {
    item = world.Instantiate(*ItemTemplate("flour-sack.json"), {3.0f, 0.0f, 0.0f}, Platform::Math::Identity)
               .GetComponent<ResourceItem>();
    holder = &world.CreateGameObject("Holder").transform();
  }
  // Re-parents the item to the holder at rest and returns its former world pose.
  std::pair<Vector3, Platform::Quaternion> MoveToHolder() {
    // Read before the parent and local pose change, because afterwards the transform no longer
    // tells where the item came from.
    const auto before = std::make_pair(item->transform().position(), item->transform().rotation());
    item->transform().SetParent(holder);
    item->transform().SetLocalPosition(Vector3{0.0f});
    item->transform().SetLocalRotation(Platform::Math::Identity);
    return before;
  }
  // The animated visual. Its local position is its distance from the item's root, so a local
  // position of zero means it has arrived.
  Platform::Transform& box() const { return *item->boxWrapper; }
  Lumora::ScriptedAnimation::ScriptedAnimationPlayer& runner() const { return *item->scriptedAnimationPlayer; }

  Platform::World world;
  ResourceItem* item = nullptr;
  Platform::Transform* holder = nullptr;
};

}  // namespace

// The item starts as a flour sack. Codes up to 98 leave it one, while 100, 205 and 1000 turn it
// into the matching kind.
TEST(ResourceItemTest, OnlyCodesAboveNinetyEightBecomeTheKind) {
  const std::pair<int, ResourceList> cases[] = {
      {2, ResourceList::FlourSack},      {0, ResourceList::FlourSack},   {6, ResourceList::FlourSack},
      {98, ResourceList::FlourSack},     {100, ResourceList::TrayBaguette}, {205, ResourceList::Coffee},
      {1000, ResourceList::Trash},
  };
  for (const auto& [id, expected] : cases) {
    ItemRig rig;
    rig.item->SetInnerObject(id);
    EXPECT_EQ(rig.item->resourceType, expected) << id;
  }
}

TEST(ResourceItemTest, PickUpFromThreeUnitsAwayHopsOntoTheNewRoot) {
  ItemRig rig;
  const auto [position, rotation] = rig.MoveToHolder();
  rig.item->ThrowToPlayer(position, rotation);

  // The visual starts where the item was, seen from its new root.
  ExpectNear(rig.box().localPosition(), {3.0f, 0.0f, 0.0f}, "start");
  ExpectNear(rig.box().position(), {3.0f, 0.0f, 0.0f}, "start in the world");
  ASSERT_TRUE(rig.runner().enabled());

  float highest = 0.0f;
  float apexHeight = 0.0f;
  // Five frames of 0.05 s cover the 0.25 s flight exactly, so frame 2 falls on the apex, frame 4
  // on the landing and frame 5 on the end.
  for (int frame = 1; frame <= 5; ++frame) {
    rig.world.Step(0.05);
    const Vector3 local = rig.box().localPosition();
    highest = std::max(highest, local.y);
    if (frame == 2) {  // 0.1 s = 40 % of 0.25 s: the apex, midway
      apexHeight = local.y;
      // Halfway between the start at x = 3 and the root at x = 0.
      EXPECT_NEAR(local.x, 1.5f, 1e-4f);
      EXPECT_NEAR(local.z, 0.0f, 1e-4f);
      ExpectNear(rig.box().localScale(), {0.8f, 1.3f, 0.8f}, "stretched at the apex");
    }
    if (frame == 4) {  // 0.2 s: resting on the root, squashed
      ExpectNear(local, {0.0f, 0.0f, 0.0f}, "landed");
      ExpectNear(rig.box().localScale(), {1.2f, 0.7f, 1.2f}, "squashed on landing");
    }
  }
  EXPECT_GT(apexHeight, 0.5f);
  // Exact equality is fine here: both values come from the same sample of frame 2, and the check
  // fails if another sampled frame is higher.
  EXPECT_EQ(highest, apexHeight);
  ExpectNear(rig.box().localScale(), {1.0f, 1.0f, 1.0f}, "settled at 0.25 s");
  rig.world.Step(0.05);
  EXPECT_FALSE(rig.runner().enabled()) << "the runner switches itself off after a flight";

  // The next flight switches it on again.
  rig.item->ThrowToPlatform(rig.item->transform().position(), rig.item->transform().rotation(), false);
  EXPECT_TRUE(rig.runner().enabled());
  ExpectNear(rig.box().localPosition(), {0.0f, 0.0f, 0.0f}, "an item that did not move hops in place");
}

TEST(ResourceItemTest, StartPoseIsExpressedInTheTurnedRootsFrame) {
  ItemRig rig;
  // Raising and turning the holder makes local and world offsets differ. A start pose computed by
  // subtraction alone would be (3, -1, 0), which is wrong in the turned frame.
  rig.holder->SetPosition({0.0f, 1.0f, 0.0f});
  rig.holder->SetRotation(Platform::Math::Euler(0.0f, 90.0f, 0.0f));
  const Platform::Quaternion tilted = Platform::Math::Euler(30.0f, 0.0f, 0.0f);
  rig.item->transform().SetRotation(tilted);
  const auto [position, rotation] = rig.MoveToHolder();
  rig.item->ThrowToVehicle(position, rotation, false);

  ExpectNear(rig.box().localPosition(), rig.item->transform().InverseTransformPoint({3.0f, 0.0f, 0.0f}), "start");
  ExpectNear(rig.box().position(), {3.0f, 0.0f, 0.0f}, "start in the world");
  const Platform::Quaternion world = rig.box().rotation();
  // A quaternion and its negative describe the same rotation, so the absolute value of the dot
  // product is compared with 1.
  EXPECT_NEAR(std::abs(glm::dot(world, tilted)), 1.0f, 1e-4f) << "the visual keeps its old world rotation";

  // The take-out lasts 0.4 s and ends at rest.
  for (int i = 0; i < 8; ++i) rig.world.Step(0.05);
  ExpectNear(rig.box().localPosition(), {0.0f, 0.0f, 0.0f}, "rest");
  EXPECT_NEAR(std::abs(glm::dot(rig.box().localRotation(), Platform::Math::Identity)), 1.0f, 1e-5f);
  EXPECT_FALSE(rig.runner().enabled());
}

// The root drops from y = 0.36 to 0 at once. The visual is first held at half that height, 0.36 /
// 2 = 0.18, and comes to rest within the 0.4 s that the eight steps cover.
TEST(ResourceItemTest, ShiftDownSettlesWithoutTurning) {
  ItemRig rig;
  rig.item->transform().SetPosition({3.0f, 0.36f, 0.0f});
  const Vector3 before = rig.item->transform().position();
  rig.item->transform().SetPosition({3.0f, 0.0f, 0.0f});
  rig.item->ShiftDown(before, false);
  ExpectNear(rig.box().localPosition(), {0.0f, 0.18f, 0.0f}, "held halfway first");
  for (int i = 0; i < 8; ++i) rig.world.Step(0.05);
  ExpectNear(rig.box().localPosition(), {0.0f, 0.0f, 0.0f}, "settled");
  EXPECT_FALSE(rig.runner().enabled());
}
