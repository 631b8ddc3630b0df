#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace Platform;

namespace {

constexpr Vector2 kScreen{1280.0f, 720.0f};

struct FollowRig {
  World world;
  GameObject& target = world.CreateGameObject("Target");
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  FollowRig() {
    target.transform().SetPosition({3.0f, 1.0f, -2.0f});
    camera.target = target.transform();
    camera.offset = {-6.9f, 9.0f, 5.8f};
  }
};

}  // namespace

TEST(CameraTest, FollowsItsTargetAtTheOffsetAndKeepsItInTheCentre) {
  FollowRig rig;
  rig.world.Step(1.0 / 60.0);
  rig.target.transform().SetPosition({-4.0f, 0.0f, 5.0f});
  rig.world.Step(1.0 / 60.0);

  const Vector3 position = rig.camera.transform().position();
  EXPECT_NEAR(position.x, -10.9f, 1e-4f);
  EXPECT_NEAR(position.y, 9.0f, 1e-4f);
  EXPECT_NEAR(position.z, 10.8f, 1e-4f);
  const Vector3 onScreen = rig.camera.WorldToScreenPoint(rig.target.transform().position(), kScreen);
  EXPECT_NEAR(onScreen.x, 640.0f, 0.01f);
  EXPECT_NEAR(onScreen.y, 360.0f, 0.01f);
  EXPECT_NEAR(onScreen.z, glm::length(Vector3(-6.9f, 9.0f, 5.8f)), 1e-3f);
}

TEST(CameraTest, ScreenAxesAreLeftHandedRightAndUp) {
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  // At the origin looking along +z: +x is right on the screen, +y up.
  EXPECT_GT(camera.WorldToScreenPoint({1.0f, 0.0f, 10.0f}, kScreen).x, 640.0f);
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 1.0f, 10.0f}, kScreen).y, 360.0f);
  EXPECT_LE(camera.WorldToScreenPoint({0.0f, 0.0f, -10.0f}, kScreen).z, 0.0f) << "behind the camera";
}

TEST(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
  FollowRig rig;
  rig.world.Step(1.0 / 60.0);
  for (const Vector3 world : {Vector3{3.0f, 1.0f, -2.0f}, Vector3{5.5f, 0.0f, 1.0f}, Vector3{-1.0f, 2.5f, -6.0f}}) {
    const Vector3 screen = rig.camera.WorldToScreenPoint(world, kScreen);
    const Vector3 back = rig.camera.ScreenToWorldPoint(screen, kScreen);
    EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f) << screen.x << ", " << screen.y;
  }
  const Vector3 corner = rig.camera.ScreenToWorldPoint({kScreen.x, 0.0f, 0.0f}, kScreen);
  EXPECT_NEAR(glm::length(corner - rig.camera.transform().position()), 0.0f, 1e-5f) << "distance 0 is the camera";
}
