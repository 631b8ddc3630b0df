/*
 * Puts small visual components into JSON scenes, lets time pass through LibraryRig and reads the
 * resulting transforms and image fills. Signs take over the rotation of a camera, once or
 * continuously, and a cart combines a spin with a shift. The health bar has an inner layer that
 * follows the value at once and a middle layer that trails behind it. Its timing tests first let
 * the bar settle, then change the value and sample the trailing layer on both sides of each
 * expected moment.
 */
#include <gtest/gtest.h>

#include "lumora/ui/HealthBarUI.h"
#include "lumora/ui/OrientateToCamera.h"
#include "lumora/ui/SimpleRotation.h"
#include "lumora/ui/SimpleShift.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "tests/lumora/LibraryRig.h"
#include "tests/support/ExpectNear.h"

using Lumora::UI::HealthBarUI;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// Turns the forward axis by both rotations and measures the angle between the results. A
// difference in roll about that axis is not seen: two such rotations give 0.
float AngleBetween(Quaternion a, Quaternion b) { return Platform::Math::Angle(a * Vector3{0, 0, 1}, b * Vector3{0, 0, 1}); }

// The game manager sits under the scene container, so the signs receive it.
const char* const kSignsScene = R"({ "objects": [
  { "id": "services", "name": "Services", "components": [ { "type": "SceneComponentContainer" } ] },
  { "id": "manager", "name": "GameManager", "parent": "services", "components": [ { "type": "GameManager", "mainCamera": "camera" } ] },
  { "id": "camera", "name": "Camera", "transform": { "position": [0, 10, -10], "rotation": [45, 20, 0] },
    "components": [ { "type": "Camera" } ] },
  { "id": "other", "name": "OtherCamera", "transform": { "rotation": [0, 90, 0] }, "components": [ { "type": "Camera" } ] },
  { "id": "stand", "name": "Stand", "transform": { "rotation": [0, 130, 0] } },
  { "id": "sign", "name": "Sign", "parent": "stand", "components": [ { "type": "OrientateToCamera" } ] },
  { "id": "follower", "name": "Follower", "components": [ { "type": "OrientateToCamera", "constantlyUpdateRotation": true } ] },
  { "id": "linked", "name": "Linked", "components": [ { "type": "OrientateToCamera", "linkedCamera": "other" } ] } ] })";

}  // namespace

TEST(OrientateToCameraTest, SignsTurnLikeTheMainCameraOrTheirOwn) {
  LibraryRig rig;
  rig.Load(kSignsScene);
  rig.Step();
  // Kept as a copy, because the camera turns later and the sign is then compared with this earlier
  // rotation.
  const Quaternion camera = rig.Object("Camera").transform().rotation();
  // Stand is yawed by 130 degrees, so a camera rotation written as a local one would leave the
  // sign off by its parent's turn.
  EXPECT_LT(AngleBetween(rig.Object("Sign").transform().rotation(), camera), 0.01f) << "in the world, whatever its parent";
  EXPECT_LT(AngleBetween(rig.Object("Follower").transform().rotation(), camera), 0.01f);
  EXPECT_LT(AngleBetween(rig.Object("Linked").transform().rotation(), rig.Object("OtherCamera").transform().rotation()),
            0.01f);

  // The camera turns: only the follower turns with it.
  rig.Object("Camera").transform().SetRotation(Platform::Math::Euler(30, -40, 0));
  rig.Step();
  const Quaternion turned = rig.Object("Camera").transform().rotation();
  EXPECT_LT(AngleBetween(rig.Object("Follower").transform().rotation(), turned), 0.01f);
  EXPECT_LT(AngleBetween(rig.Object("Sign").transform().rotation(), camera), 0.01f);
}

TEST(SimpleAnimationTest, ASpinningShiftingObjectDrivesInACircle) {
  LibraryRig rig;
  rig.Load(R"({ "objects": [
    { "id": "cart", "name": "Cart", "components": [
        { "type": "SimpleRotation", "speed": 90, "axis": [0, 1, 0] },
        { "type": "SimpleShift", "speed": 2, "axis": [0, 0, 1] } ] } ] })");
  rig.Run(1.0);
  ExpectNear(rig.Object("Cart").transform().eulerAngles(), {0, 90, 0}, "a quarter turn in a second", 0.01f);
  // With ω = 90° = π/2 per second the radius is 2 / 1.571 ≈ 1.27 and the circumference about 8,
  // which is 4 s at speed 2. The shift has to follow the turned axis; along a fixed one the cart
  // would end 8 units away.
  rig.Run(3.0);
  // Four quarter turns along a circle of radius v / ω: back where it began.
  ExpectNear(rig.Object("Cart").transform().position(), {0, 0, 0}, "a full circle", 0.05f);
}

class HealthBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.Load(R"({ "objects": [
      { "id": "bar", "name": "Bar", "components": [ { "type": "HealthBarUI", "innerBar": "inner", "middleBar": "middle",
          "mask": "mask", "maskSprites": ["segments-1", "segments-2", "segments-3"] } ] },
      { "id": "middle", "name": "Middle", "parent": "bar", "components": [ { "type": "Image" } ] },
      { "id": "inner", "name": "Inner", "parent": "bar", "components": [ { "type": "Image" } ] },
      { "id": "mask", "name": "Mask", "parent": "bar", "components": [ { "type": "Image" } ] } ] })");
    // The component belongs to the loaded scene, so the pointer can be fetched only after Load and
    // is not owned here.
    bar = &rig.Get<HealthBarUI>("Bar");
  }
  float Inner() { return rig.Get<Platform::Image>("Inner").fillAmount; }
  float Middle() { return rig.Get<Platform::Image>("Middle").fillAmount; }

  LibraryRig rig;
  HealthBarUI* bar = nullptr;
};

TEST_F(HealthBarTest, TheMaximumRisesToWholeSegmentsAndPicksTheirDivision) {
  // 250 at 100 per segment needs 3 segments, which raises the maximum to 300. The value stays 250,
  // so the fill is 250 / 300 ≈ 0.83 and not full.
  bar->SetMaxHealth(250, 100);
  EXPECT_FLOAT_EQ(bar->maxHealth(), 300.0f);
  EXPECT_EQ(rig.Get<Platform::Image>("Mask").sprite, "segments-3");
  EXPECT_FLOAT_EQ(Inner(), 250.0f / 300.0f);
  bar->SetMaxHealth(500, 100);
  EXPECT_EQ(rig.Get<Platform::Image>("Mask").sprite, "segments-3") << "no picture for 5: the last one stays";
  EXPECT_THROW(bar->SetMaxHealth(100, 0), std::invalid_argument);
}

TEST_F(HealthBarTest, TheTrailingLayerWaitsThenCatchesUp) {
  bar->SetMaxHealth(100, 25);
  // Lets the trailing layer settle at full, so that the times below count from SetValue alone.
  rig.Run(1.0);
  EXPECT_FLOAT_EQ(Middle(), 1.0f);

  bar->SetValue(50);
  EXPECT_FLOAT_EQ(Inner(), 0.5f) << "at once";
  rig.Run(0.38);
  EXPECT_FLOAT_EQ(Middle(), 1.0f) << "still relaxing";
  // 0.38 + 0.17 = 0.55 s after the change: the layer is midway between 1.0 and 0.5. It must have
  // arrived by 0.75 s.
  rig.Run(0.17);  // halfway through the move
  EXPECT_NEAR(Middle(), 0.75f, 0.03f);
  rig.Run(0.2);
  EXPECT_FLOAT_EQ(Middle(), 0.5f);

  // Emptied, the bar goes away once its trailing layer is down; a value brings it back.
  bar->SetValue(0);
  rig.Run(0.75);
  EXPECT_FALSE(rig.Object("Bar").activeSelf());
  // The bar was only deactivated, not destroyed, so the pointer still holds and SetValue works on
  // the inactive object.
  bar->SetValue(10);
  EXPECT_TRUE(rig.Object("Bar").activeSelf());
}

TEST_F(HealthBarTest, WithoutAnimationTheTrailingLayerJumpsAfterThePause) {
  bar->animate = false;
  bar->SetMaxHealth(100, 100);
  rig.Run(1.0);
  bar->SetValue(20);
  // The samples at 0.68 s and 0.73 s enclose the jump. With animation the layer would already have
  // been moving at 0.55 s.
  rig.Run(0.68);
  EXPECT_FLOAT_EQ(Middle(), 1.0f);
  rig.Run(0.05);
  EXPECT_FLOAT_EQ(Middle(), 0.2f);
}
