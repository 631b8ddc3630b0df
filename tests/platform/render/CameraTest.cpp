/*
 * Checks the camera's projection in both directions, from world points to screen points and back.
 * Screen points are in pixels with y growing downwards, and their z tells how far ahead of the
 * camera the point is. Tests with a FollowRig step the world before they ask for a point, because
 * the step is what puts the camera at its offset from the target. The others use a camera left at
 * the origin, or a view made by Framing, and need no step.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/World.h"
#include "platform/render/Camera.h"

using namespace Platform;

namespace {

constexpr Vector2 kScreen{1280.0f, 720.0f};

// The world is declared first because members are initialised in order of declaration, and both
// references are made from objects it creates.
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
  // The first step settles the camera at the starting place, so the second shows that it follows a
  // move and is not merely placed once.
  rig.world.Step(1.0 / 60.0);
  rig.target.transform().SetPosition({-4.0f, 0.0f, 5.0f});
  rig.world.Step(1.0 / 60.0);

  const Vector3 position = rig.camera.transform().position();
  // Target plus offset: -4 - 6.9 = -10.9, 0 + 9 = 9 and 5 + 5.8 = 10.8.
  EXPECT_NEAR(position.x, -10.9f, 1e-4f);
  EXPECT_NEAR(position.y, 9.0f, 1e-4f);
  EXPECT_NEAR(position.z, 10.8f, 1e-4f);
  const Vector3 onScreen = rig.camera.WorldToScreenPoint(rig.target.transform().position(), kScreen);
  EXPECT_NEAR(onScreen.x, 640.0f, 0.01f);
  EXPECT_NEAR(onScreen.y, 360.0f, 0.01f);
  // The target is straight ahead, so its z is the whole length of the offset, about 12.74.
  EXPECT_NEAR(onScreen.z, glm::length(Vector3(-6.9f, 9.0f, 5.8f)), 1e-3f);
}

TEST(CameraTest, ScreenAxesAreLeftHandedRightAndUp) {
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  // At the origin looking along +z: +x is right on the screen, +y up.
  EXPECT_GT(camera.WorldToScreenPoint({1.0f, 0.0f, 10.0f}, kScreen).x, 640.0f);
  // Screen y grows downwards, so a point higher in the world lies above the middle at less than
  // 360.
  EXPECT_LT(camera.WorldToScreenPoint({0.0f, 1.0f, 10.0f}, kScreen).y, 360.0f);
  EXPECT_LE(camera.WorldToScreenPoint({0.0f, 0.0f, -10.0f}, kScreen).z, 0.0f) << "behind the camera";
}

TEST(CameraTest, ScreenToWorldPointUndoesWorldToScreenPoint) {
  FollowRig rig;
  rig.world.Step(1.0 / 60.0);
  for (const Vector2 size : {kScreen, Vector2{720.0f, 1280.0f}}) {
    for (const Vector3 world : {Vector3{3.0f, 1.0f, -2.0f}, Vector3{5.5f, 0.0f, 1.0f}, Vector3{-1.0f, 2.5f, -6.0f}}) {
      const Vector3 screen = rig.camera.WorldToScreenPoint(world, size);
      const Vector3 back = rig.camera.ScreenToWorldPoint(screen, size);
      EXPECT_NEAR(glm::length(back - world), 0.0f, 1e-3f) << size.x << "x" << size.y << " at " << screen.x << ", " << screen.y;
    }
  }
  // With a z of 0 even a corner pixel must give the camera's own position, whichever way the ray
  // through it points.
  const Vector3 corner = rig.camera.ScreenToWorldPoint({kScreen.x, 0.0f, 0.0f}, kScreen);
  EXPECT_NEAR(glm::length(corner - rig.camera.transform().position()), 0.0f, 1e-5f) << "distance 0 is the camera";
}

TEST(CameraTest, NarrowScreensWidenTheViewSoTheyShowTheWorldWidthOfAWideOne) {
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  // At 45 degrees half the view's height 10 units ahead is 10 * tan(22.5) = 4.14, and half its
  // width at 16:9 is 4.14 * 16 / 9 = 7.36.
  camera.fieldOfView = 45.0f;
  // A point on the right edge of a 16:9 screen, 10 units ahead.
  const float edge = 10.0f * std::tan(22.5f * Math::Deg2Rad) * Camera::kReferenceAspect;
  for (const Vector2 screen : {Vector2{1280, 720}, Vector2{800, 600}, Vector2{480, 320}, Vector2{720, 1280}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    // The same world point must land on the right edge each time: at x = 800 on the 800 by 600
    // screen and at x = 720 on the tall one.
    EXPECT_NEAR(camera.WorldToScreenPoint({edge, 0.0f, 10.0f}, screen).x, screen.x, 0.05f);
  }
  // Wider screens keep the vertical view and see more at the sides.
  EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(21.0f / 9.0f), 45.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0.0f, 10.0f * std::tan(22.5f * Math::Deg2Rad), 10.0f}, {2520, 1080}).y, 0.0f,
              0.05f);
}

TEST(CameraTest, TheFramingViewShowsAllOfItsBoundsAtEveryScreenShape) {
  const Bounds bounds{{-7.0f, -1.0f, -7.0f}, {7.0f, 2.0f, 7.0f}};
  for (const Vector2 screen : {Vector2{1280, 720}, Vector2{720, 1280}, Vector2{320, 320}}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    const CameraView view = Camera::Framing(bounds, screen, 130.0f);
    // The three bits of the number choose min or max on x, y and z, so corner 5 (binary 101) is
    // max x, min y, max z. A box is convex, so with all eight corners ahead and on the screen the
    // rest of it is too.
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 point{(corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                          (corner & 4) ? bounds.max.z : bounds.min.z};
      const Vector3 at = view.WorldToScreenPoint(point);
      EXPECT_GT(at.z, 0.0f);
      EXPECT_GE(at.x, 0.0f);
      EXPECT_LE(at.x, screen.x);
      EXPECT_GE(at.y, 0.0f);
      EXPECT_LE(at.y, screen.y);
    }
  }
}

TEST(CameraTest, TheViewCentresOnItsFramedAreaAndScreenPointsFollow) {
  FollowRig rig;
  rig.camera.framedArea = {{0.1f, 0.3f}, {0.7f, 0.9f}};  // centre at (0.4, 0.6) of the screen
  rig.world.Step(1.0 / 60.0);
  const Vector3 focus = rig.target.transform().position();
  const Vector3 onScreen = rig.camera.WorldToScreenPoint(focus, kScreen);
  // 0.4 * 1280 = 512 and 0.6 * 720 = 432, away from the window's middle at 640, 360.
  EXPECT_NEAR(onScreen.x, 0.4f * kScreen.x, 0.01f);
  EXPECT_NEAR(onScreen.y, 0.6f * kScreen.y, 0.01f);
  const Vector3 back = rig.camera.ScreenToWorldPoint(onScreen, kScreen);
  EXPECT_NEAR(glm::length(back - focus), 0.0f, 1e-3f);
}
