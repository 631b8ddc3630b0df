/*
 * Builds two crate places with a transfer zone between them and checks slot positions, the order
 * of taking and the flight of an added crate. A place works like a stack: items fill slots by
 * index, and the last one is detached first. An added item belongs to its new place at once, while
 * its visual part is still flying there. The zone repeats this detaching and adding for as long as
 * a character stands in it and crates remain, and the count indicator follows the left place.
 */
#include <gtest/gtest.h>

#include <string>

#include "lumora/indicator/IntScaleIndicator.h"
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"
#include "lumora/warehouse/FlyingItemPlace.h"
#include "lumora/warehouse/ItemTransferButton.h"
#include "tests/lumora/LibraryRig.h"
#include "tests/support/ExpectNear.h"
#include "tests/support/RunLoafline.h"

using namespace Lumora::Warehouse;
using Platform::Vector3;

namespace {

float Yaw(const Platform::Transform& transform) { return transform.eulerAngles().y; }

// Two places of crates with a transfer zone between them; the left one
// starts with five crates and shows its count on a tower.
std::string Scene() {
  // The template path is known only at run time, so the scene is put together in a function and
  // not kept as a constant.
  const std::string crate = SourcePath("assets/templates/crate.json");
  return R"({ "objects": [
    { "id": "left", "name": "Left", "transform": { "position": [-3, 0, 0] }, "components": [ { "type": "FlyingItemPlace",
        "maxWidth": 2, "maxLength": 3, "itemPrefab": ")" + crate + R"(", "startItems": 5, "countIndicator": "meter", "capacity": 10 } ] },
    { "id": "right", "name": "Right", "transform": { "position": [3, 0, 0] }, "components": [ { "type": "FlyingItemPlace",
        "startPoint": "rightCorner", "itemRotation": [0, 45, 0] } ] },
    { "id": "rightCorner", "name": "RightCorner", "parent": "right", "transform": { "position": [0, 0, 1] } },
    { "id": "tower", "name": "Tower" },
    { "id": "meter", "name": "Meter", "components": [ { "type": "IntScaleIndicator", "towerObject": "tower", "scaleVector": [0, 1, 0] } ] },
    { "id": "zone", "name": "Zone", "components": [ { "type": "SphereCollider", "isTrigger": true, "radius": 1 },
        { "type": "ItemTransferButton", "from": "left", "to": "right" } ] },
    { "id": "walker", "name": "Walker", "transform": { "position": [0, 0, -20] }, "components": [ { "type": "CharacterController" } ] } ] })";
}

class WarehousePlaceBaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Load(Scene());
    // The tests count on the five start crates being in place after this step.
    rig.Step();
  }
  FlyingItemPlace& Place(const std::string& name) { return rig.Get<FlyingItemPlace>(name); }

  LibraryRig rig;
};

}  // namespace

TEST_F(WarehousePlaceBaseTest, SlotsFillRowsThenLayersFromTheCorner) {
  // With 3 slots along x and 2 rows along z a layer holds 6. Index 7 is layer 1, row 0, column 1,
  // which gives the offset (0.8, 0.25, 0).
  FlyingItemPlace& left = Place("Left");  // 2 rows of 3 per layer, default step (0.8, 0.25, 0.5)
  const struct {
    int index;
    Vector3 offset;
  } cases[] = {{0, {0, 0, 0}}, {2, {1.6f, 0, 0}}, {3, {0, 0, 0.5f}}, {6, {0, 0.25f, 0}}, {7, {0.8f, 0.25f, 0}}};
  for (const auto& c : cases) {
    ExpectNear(left.GetItemPosition(c.index), Vector3{-3, 0, 0} + c.offset, "slot " + std::to_string(c.index));
  }
  // No grid: one row along x.
  ExpectNear(Place("Right").GetItemPosition(4), {3 + 3.2f, 0, 1}, "unset grid");
}

TEST_F(WarehousePlaceBaseTest, StartItemsArePlacedAtOnceAndTheLastIsTakenFirst) {
  FlyingItemPlace& left = Place("Left");
  ASSERT_EQ(left.ItemsCount(), 5);
  // 5 crates of a capacity of 10.
  EXPECT_FLOAT_EQ(rig.Get<Lumora::Indicator::IntScaleIndicator>("Meter").currentValue(), 0.5f);

  FlyingWarehouseItem* fifth = left.DetachLastWarehouseItem();
  ASSERT_NE(fifth, nullptr);
  // Detaching leaves the crate where it was, so its position still tells which slot it came from.
  ExpectNear(fifth->transform().position(), left.GetItemPosition(4), "the fifth slot");
  // Euler angles are read back as positive values here, so -90 appears as 270.
  EXPECT_NEAR(Yaw(fifth->transform()), 270.0f, 0.01f) << "placed at −90° about the vertical";
  FlyingWarehouseItem* fourth = left.DetachLastWarehouseItem();
  EXPECT_NE(fourth, fifth);
  ExpectNear(fourth->transform().position(), left.GetItemPosition(3), "the fourth slot");

  // Two of the five are already gone; these three empty the place, and the next call must throw.
  for (int i = 0; i < 3; ++i) left.DetachLastWarehouseItem();
  try {
    left.DetachLastWarehouseItem();
    FAIL();
  } catch (const WarehouseException& error) {
    EXPECT_STREQ(error.what(), "Trying to get item from empty warehouse");
  }
}

TEST_F(WarehousePlaceBaseTest, AnAddedItemMovesUnderThePlaceAtOnceAndItsVisualFliesThere) {
  FlyingItemPlace& right = Place("Right");
  FlyingWarehouseItem& item = *Place("Left").DetachLastWarehouseItem();
  // Must be read before AddWarehouseItem, which moves the root into its slot immediately.
  const Vector3 before = item.transform().position();
  right.AddWarehouseItem(item);
  EXPECT_EQ(item.transform().parent(), &right.transform());
  ExpectNear(item.transform().position(), right.GetItemPosition(0), "the root is in its slot");
  EXPECT_NEAR(Yaw(item.transform()), 45.0f, 0.01f) << "with the place's item rotation";
  // A reference to the live transform, so the same name shows the start of the flight here and its
  // end after the run.
  const Platform::Transform& visual = *item.visual;
  ExpectNear(visual.position(), before, "the visual starts where the item was", 1e-3f);
  rig.Run(0.3);
  ExpectNear(visual.position(), right.GetItemPosition(0), "and lands in the slot", 1e-3f);
  EXPECT_FALSE(item.scriptedAnimationPlayer->enabled()) << "the runner rests after the flight";
}

TEST_F(WarehousePlaceBaseTest, AStandingCharacterMovesTheCratesOverOneByOne) {
  // Into the middle of the trigger sphere of radius 1; the walker starts 20 units away, so nothing
  // was moved before.
  rig.Object("Walker").transform().SetPosition({0, 0, 0});
  // After the initial second a crate leaves every 0.1 s, at about 1.1 and 1.2. The extra 0.05 s
  // ends the run clearly before the third at 1.3.
  rig.Run(1.0 + 0.1 * 2 + 0.05);  // the second, and two steps
  EXPECT_EQ(Place("Right").ItemsCount(), 2);
  rig.Run(1.0);
  EXPECT_EQ(Place("Left").ItemsCount(), 0);
  EXPECT_EQ(Place("Right").ItemsCount(), 5);
  // The walker is still in the zone, so it is the empty left place that ends the process.
  EXPECT_FALSE(rig.Get<ItemTransferButton>("Zone").Processing()) << "ends with the last crate";
  EXPECT_FLOAT_EQ(rig.Get<Lumora::Indicator::IntScaleIndicator>("Meter").currentValue(), 0.0f);
}
