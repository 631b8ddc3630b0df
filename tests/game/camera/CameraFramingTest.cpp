#include <gtest/gtest.h>

#include <vector>

#include "game/camera/CameraFraming.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

using GAME::Camera::CameraFraming;
using Platform::Vector2;
using Platform::Vector3;

namespace {

// A camera looking down at 45° along +z, 12 units up, over a 36 x 22 floor
// whose top is at y = 0; the view centred on the part under a top interface.
class CameraFramingTest : public ::testing::Test {
 protected:
  static constexpr float kHeight = 12.0f;
  CameraFramingTest() {
    camera = &world.CreateGameObject("Camera").AddComponent<Platform::Camera>();
    camera->fieldOfView = 50.0f;
    camera->transform().SetRotation(Platform::Math::Euler(45.0f, 0.0f, 0.0f));
    camera->framedArea = {{0.0f, 0.3f}, {1.0f, 0.95f}};
    floor.center = {0.0f, -0.5f, 0.0f};
    floor.halfExtents = {18.0f, 0.5f, 11.0f};
  }
  // The camera aimed at ground point p: it stands kHeight up and kHeight back.
  static Vector3 AimAt(Vector3 p) { return p + Vector3(0.0f, kHeight, -kHeight); }
  Vector3 Framed(Vector3 aim, std::vector<Vector3> keep, Vector2 screen = {1280.0f, 720.0f}) {
    camera->transform().SetPosition(aim);
    const Vector3 framed = CameraFraming(*camera, screen).Frame(aim, floor, keep);
    camera->transform().SetPosition(framed);
    return framed;
  }
  // Where a ground point shows, as a share of the screen.
  Vector2 Seen(Vector3 point, Vector2 screen = {1280.0f, 720.0f}) const {
    return Vector2(camera->WorldToScreenPoint(point, screen)) / screen;
  }

  Platform::World world;
  Platform::Camera* camera = nullptr;
  Platform::Box floor;
};

}  // namespace

TEST_F(CameraFramingTest, AnAimInTheMiddleOfALargeFloorStaysWhereItIs) {
  const Vector3 aim = AimAt({0.0f, 0.0f, -1.0f});
  const Vector3 framed = Framed(aim, {{0.0f, 0.0f, -1.0f}});
  EXPECT_NEAR(glm::length(framed - aim), 0.0f, 1e-4f);
}

TEST_F(CameraFramingTest, NearTheFrontEdgeTheViewStopsAtTheFloorAndStillShowsThePlayer) {
  const Vector3 player{0.0f, 0.0f, -10.0f};
  Framed(AimAt(player), {player});
  // The bottom of the framed area meets the floor no further than the band beyond its front edge …
  const Vector3 bottom = camera->ScreenToWorldPoint({640.0f, 0.95f * 720.0f, 1.0f}, {1280.0f, 720.0f});
  const Vector3 position = camera->transform().position();
  const Vector3 direction = bottom - position;
  const float z = position.z + direction.z * (-position.y / direction.y);
  EXPECT_GE(z, -11.0f - CameraFraming::kBand - 1e-3f);
  // … and the player, feet and head, is inside it.
  for (const float height : {0.0f, 2.5f}) {
    const Vector2 seen = Seen(player + Vector3(0.0f, height, 0.0f));
    EXPECT_GT(seen.y, 0.3f);
    EXPECT_LT(seen.y, 0.95f);
  }
}

TEST_F(CameraFramingTest, SideEdgesStopTheViewAndANarrowFloorIsCentredAcross) {
  const Vector3 player{17.5f, 0.0f, 0.0f};
  const Vector3 framed = Framed(AimAt(player), {player});
  EXPECT_LT(framed.x, player.x) << "held back from the right edge";
  const Vector2 seen = Seen(player);
  EXPECT_GT(seen.x, 0.5f);
  EXPECT_LT(seen.x, 1.0f);
  // A floor narrower than the view sits in its middle, wherever the player walks on it.
  floor.halfExtents.x = 3.0f;
  const Vector3 narrow = Framed(AimAt({2.5f, 0.0f, 0.0f}), {{2.5f, 0.0f, 0.0f}});
  EXPECT_NEAR(narrow.x, 0.0f, 1e-3f);
}

TEST_F(CameraFramingTest, AKeptTargetWinsOverTheFloorAndComesFirst) {
  // Off the floor (a stair beyond the back edge): the view follows it there all the same.
  const Vector3 target{0.0f, 0.0f, 14.0f};
  Framed(AimAt(target), {target, {0.0f, 0.0f, -10.0f}});
  const Vector2 seen = Seen(target);
  EXPECT_GT(seen.y, 0.3f);
  EXPECT_LT(seen.y, 0.95f);
}
