/*
 * Builds small object hierarchies and checks how world values derive from local ones, what a
 * change of parent keeps, and how references behave around destruction. Positions are compared
 * through ExpectNear because they pass through rotations and scales.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/support/ExpectNear.h"

using namespace Platform;

TEST(TransformTest, WorldValuesFollowEveryAncestorChange) {
  World world;
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.transform());
  child.transform().SetLocalPosition({0, 0, 1});
  parent.transform().SetLocalPosition({2, 0, 0});
  parent.transform().SetLocalEulerAngles({0, 90, 0});
  parent.transform().SetLocalScale(Vector3(2.0f));
  // The child's local (0, 0, 1) is scaled by 2 to (0, 0, 2), turned 90 degrees about y to (2, 0,
  // 0), then moved by the parent's (2, 0, 0) to (4, 0, 0).
  ExpectNear(child.transform().position(), {4, 0, 0});
  ExpectNear(child.transform().forward(), Math::Right);
  ExpectNear(child.transform().lossyScale(), Vector3(2.0f));
  ExpectNear(child.transform().InverseTransformPoint({4, 0, 0}), {0, 0, 0});

  const auto version = child.transform().worldVersion();
  parent.transform().SetLocalPosition({0, 0, 0});
  // The child itself was not touched: its version must change because an ancestor moved.
  EXPECT_NE(child.transform().worldVersion(), version);
  ExpectNear(child.transform().position(), {2, 0, 0});
}

TEST(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalPoseAsAsked) {
  World world;
  GameObject& holder = world.CreateGameObject("holder");
  holder.transform().SetPosition({10, 0, 0});
  GameObject& item = world.CreateGameObject("item");
  item.transform().SetPosition({1, 2, 3});
  item.transform().SetParent(&holder.transform(), true);
  ExpectNear(item.transform().position(), {1, 2, 3});
  // Keeping the world pose rewrites the local one: 1 - 10 = -9 along x.
  ExpectNear(item.transform().localPosition(), {-9, 2, 3});
  item.transform().SetParent(nullptr, false);
  // With false the local pose is kept instead, so without a parent (-9, 2, 3) becomes the world
  // position.
  ExpectNear(item.transform().position(), {-9, 2, 3});
  EXPECT_THROW(holder.transform().SetParent(&holder.transform()), std::logic_error);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  World world;
  GameObject& hidden = world.CreateGameObject("hidden");
  hidden.SetActive(false);
  GameObject& item = world.CreateGameObject("item");
  item.transform().SetParent(&hidden.transform());
  // The item's own flag stays set; the inactive parent alone makes it inactive in the hierarchy.
  EXPECT_TRUE(item.activeSelf());
  EXPECT_FALSE(item.activeInHierarchy());
}

TEST(TransformTest, ReferencesReadEmptyOnceTheirTargetIsGone) {
  World world;
  GameObject& object = world.CreateGameObject("gone");
  Ref<GameObject> toObject(object);
  Ref<Transform> toTransform(object.transform());
  world.Destroy(object);
  EXPECT_TRUE(toObject) << "destruction happens at the end of the frame";
  world.Step(1.0 / 60);
  EXPECT_FALSE(toObject);
  EXPECT_FALSE(toTransform);
  EXPECT_EQ(toObject.Get(), nullptr);
  EXPECT_THROW(toObject->name(), std::logic_error);
}
