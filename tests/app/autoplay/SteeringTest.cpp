/*
 * Tests the way from a wished direction on the floor to the player's actual steps. FloorAxes turns
 * a floor direction into a joystick push, Walker picks the direction toward its target, and the
 * fixture's Walk feeds the push into the input and steps the world frame by frame. The cases go
 * from pure direction arithmetic to straight walks, a planned way around a wall, and a block the
 * navigation mesh does not contain.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/autoplay/FloorAxes.h"
#include "app/autoplay/Walker.h"
#include "lumora/math/Vector2Extension.h"
#include "tests/app/autoplay/AutoplayRoom.h"

using App::Autoplay::FloorAxes;
using App::Autoplay::Walker;
using Platform::Vector2;
using Platform::Vector3;

namespace {

class SteeringTest : public ::testing::Test, public AutoplayRoom {
 protected:
  FloorAxes Axes() const {
    return FloorAxes::FromView(world.FindObject("Camera")->GetComponent<Platform::Camera>()->ViewFor({1280, 720}));
  }
  Vector2 OnScreen(Vector3 point) const {
    const Vector3 screen =
        world.FindObject("Camera")->GetComponent<Platform::Camera>()->WorldToScreenPoint(point, {1280, 720});
    return {screen.x, screen.y};
  }
  // Steers with the walker until it stands at its target or seconds pass;
  // visit sees every position on the way.
  void Walk(Walker& walker, double seconds, const std::function<void(Vector3)>& visit = {}) {
    const double end = world.GetTime().time() + seconds;
    // Running out of time ends the loop without a failure, so callers check arrived() themselves.
    while (world.GetTime().time() < end && !walker.arrived()) {
      world.GetInput().SetJoystick(walker.Steer(PlayerAt(), world.GetTime().time(), Axes()));
      world.Step(kFrame);
      if (visit) visit(PlayerAt());
    }
  }
  // Leaves out the height, so a target at another y than the player's does not add to the
  // distance.
  float FlatDistance(Vector3 a, Vector3 b) const { return glm::length(Vector2{a.x - b.x, a.z - b.z}); }
};

}  // namespace

TEST_F(SteeringTest, TheJoystickTheScreenSuggestsWalksWhereTheGameTurnsIt) {
  // Axes taken from the camera's view and axes built from the heading alone have to pass the same
  // check.
  for (const FloorAxes& axes : {Axes(), FloorAxes::FromHeading(kViewYaw)}) {
    for (int degrees = 0; degrees < 360; degrees += 30) {
      const float heading = static_cast<float>(degrees) * Platform::Math::Deg2Rad;
      const Vector3 wish{std::sin(heading), 0.0f, std::cos(heading)};
      // Applies the game's own turn to the suggested push, which must give back the wish, with the
      // floor's z in the vector's y. At 90 degrees the wish is {1, 0, 0} and walked must be about
      // {1, 0}.
      const Vector2 walked = Lumora::Math::Vector2Extension::Rotate(
          axes.JoystickToward(wish), GAME::Player::CharacterMechanics::JOYSTICK_CAMERA_ANGLE);
      EXPECT_NEAR(walked.x, wish.x, 0.01f) << degrees << "°";
      EXPECT_NEAR(walked.y, wish.z, 0.01f) << degrees << "°";
    }
  }
}

TEST_F(SteeringTest, PushingTowardAPointOnTheScreenWalksThePlayerThere) {
  Walker walker(world.GetNavigation());  // no mesh built: straight walks
  const FloorAxes axes = Axes();
  const Vector2 screenWays[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}};
  for (const Vector2 way : screenWays) {
    const Vector3 from = PlayerAt();
    // Normalizing makes the diagonal legs as long as the straight ones, 4 units each.
    const Vector3 target = from + 4.0f * glm::normalize(way.x * axes.right + way.y * axes.up);
    // Up on the screen is up: y grows downwards there.
    const Vector2 seen = glm::normalize(OnScreen(target) - OnScreen(from));
    // A dot product above 0.9 allows about 26 degrees between the direction seen and the one
    // meant, which leaves room for perspective.
    EXPECT_GT(glm::dot(seen, glm::normalize(Vector2{way.x, -way.y})), 0.9f) << way.x << ", " << way.y;

    walker.GoTo(target, 0.3f);
    float closest = FlatDistance(from, target);
    Walk(walker, 3.0, [&](Vector3 at) {
      // Compares with the smallest distance so far, not just the last one, so slow drifting away
      // is caught as well.
      EXPECT_LE(FlatDistance(at, target), closest + 1e-3f) << "never turns away";
      closest = std::min(closest, FlatDistance(at, target));
    });
    ASSERT_TRUE(walker.arrived()) << way.x << ", " << way.y;
    EXPECT_LT(FlatDistance(PlayerAt(), target), 0.5f);
    // Walk leaves its last push in the input, and the player would keep walking without this
    // reset.
    world.GetInput().SetJoystick(Vector2{0.0f});
    RunFor(0.3);  // comes to rest before the next leg
  }
}

TEST_F(SteeringTest, APathAroundAnObstacleIsFollowedWithoutTouchingItThereAndBack) {
  // Centred on the origin, the wall reaches 0.5 to each side in x and 4 in z, the bounds used in
  // outsideTheWall. It has to stand before Build for the mesh to lead around it.
  Obstacle({0, 1, 0}, {1, 2, 8});
  world.GetNavigation().Build();
  player->transform().SetPosition({-5, 0, 0});
  Walker walker(world.GetNavigation());
  const auto outsideTheWall = [](Vector3 at) {
    // A failed ASSERT leaves only this lambda, so the walk itself goes on.
    ASSERT_FALSE(std::abs(at.x) < 0.5f && std::abs(at.z) < 4.0f) << "inside the wall at " << at.x << ", " << at.z;
  };
  for (const Vector3 target : {Vector3{5, 0, 0}, Vector3{-5, 0, 3}}) {
    walker.GoTo(target, 0.3f);
    // Steers once before the walk so that the corners of the new way can be read; the returned
    // push is not used.
    walker.Steer(PlayerAt(), world.GetTime().time(), Axes());
    EXPECT_GE(walker.corners().size(), 3u) << "the way bends around the wall";
    Walk(walker, 10.0, outsideTheWall);
    EXPECT_TRUE(walker.arrived());
    EXPECT_LT(FlatDistance(PlayerAt(), target), 0.5f);
  }
  EXPECT_EQ(walker.unstuckCount(), 0);
}

TEST_F(SteeringTest, SomethingInTheWayThatThePlanDoesNotKnowIsWalkedAround) {
  world.GetNavigation().Build();
  Obstacle({0, 1, 0}, {1.5f, 2, 1.5f});  // after the build: the mesh leads straight through it
  player->transform().SetPosition({-5, 0, 0});
  Walker walker(world.GetNavigation());
  walker.GoTo({5, 0, 0}, 0.3f);
  Walk(walker, 15.0);
  EXPECT_TRUE(walker.arrived());
  // The block spans the straight line between start and target, so arriving without a single
  // unstuck would mean it was never in the way.
  EXPECT_GE(walker.unstuckCount(), 1);
}
