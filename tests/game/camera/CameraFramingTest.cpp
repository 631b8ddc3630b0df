#include <gtest/gtest.h>

#include <algorithm>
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
    camera->freeArea = camera->framedArea;
    floor.center = {0.0f, -0.5f, 0.0f};
    floor.halfExtents = {18.0f, 0.5f, 11.0f};
  }
  // The camera aimed at ground point p: it stands kHeight up and kHeight back.
  static Vector3 AimAt(Vector3 p) { return p + Vector3(0.0f, kHeight, -kHeight); }
  // A character standing at feet: its corners, feet to head.
  static CameraFraming::Kept Character(Vector3 feet) {
    CameraFraming::Kept kept;
    for (int corner = 0; corner < 8; ++corner) {
      kept.points.push_back(feet + Vector3((corner & 1) ? 0.4f : -0.4f, (corner & 2) ? 2.5f : 0.0f, (corner & 4) ? 0.4f : -0.4f));
    }
    return kept;
  }
  Vector3 Framed(Vector3 aim, std::vector<Vector3> feet, Vector2 screen = {1280.0f, 720.0f}) {
    camera->transform().SetPosition(aim);
    std::vector<CameraFraming::Kept> keep;
    for (const Vector3& at : feet) keep.push_back(Character(at));
    const Vector3 framed = CameraFraming(*camera, screen).Frame(aim, floor, keep);
    camera->transform().SetPosition(framed);
    return framed;
  }
  // Where a ground point shows, as a share of the screen.
  Vector2 Seen(Vector3 point, Vector2 screen = {1280.0f, 720.0f}) const {
    return Vector2(camera->WorldToScreenPoint(point, screen)) / screen;
  }
  // How far [share of the screen] the farthest point of kept stands outside the free part; ≤ 0 inside.
  float Outside(const CameraFraming::Kept& kept) const {
    float most = -1.0f;
    for (const Vector3& point : kept.points) {
      const Vector2 seen = Seen(point);
      const Platform::ScreenRect& free = camera->freeArea;
      most = std::max({most, free.min.x - seen.x, seen.x - free.max.x, free.min.y - seen.y, seen.y - free.max.y});
    }
    return most;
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

TEST_F(CameraFramingTest, KeepMovesTheCameraTheLeastSoThatWhatMustBeSeenStandsInTheFreePart) {
  struct Case {
    const char* where;
    Vector3 feet;
  };
  for (const Case& c : {Case{"ahead, under the top interface", {2.0f, 0.0f, 9.0f}},
                        Case{"behind, below the screen", {-3.0f, 0.0f, -6.0f}},
                        Case{"off to the left", {-16.0f, 0.0f, 1.0f}},
                        Case{"already in sight", {0.5f, 0.0f, 0.5f}}}) {
    SCOPED_TRACE(c.where);
    const Vector3 start = AimAt({0.0f, 0.0f, 0.0f});
    camera->transform().SetPosition(start);
    const CameraFraming::Kept target = Character(c.feet);
    const bool seenBefore = Outside(target) <= 0.0f;
    const CameraFraming framing(*camera, {1280.0f, 720.0f});
    const Vector3 kept = framing.Keep(start, std::vector{target});
    EXPECT_FLOAT_EQ(kept.y, start.y) << "level";
    camera->transform().SetPosition(kept);
    EXPECT_LE(Outside(target), 1e-4f);
    EXPECT_LT(glm::length(framing.Distance(kept, target.points)), 1e-3f);
    if (seenBefore) {
      EXPECT_LT(glm::length(kept - start), 1e-4f) << "nothing moves what is already seen";
    } else {
      // The least move: an edge point of the target stands on the free part's edge (a pixel inside).
      EXPECT_GT(Outside(target), -2.0f / 720.0f);
    }
  }
}

TEST_F(CameraFramingTest, SlackLetsTheCameraStandThatFarAwayAndTheFirstSetWins) {
  const Vector3 start = AimAt({0.0f, 0.0f, 0.0f});
  camera->transform().SetPosition(start);
  const CameraFraming framing(*camera, {1280.0f, 720.0f});
  CameraFraming::Kept target = Character({-24.0f, 0.0f, 10.0f});
  const Vector2 distance = framing.Distance(start, target.points);
  ASSERT_GT(distance.x, 1.0f);
  ASSERT_GT(distance.y, 1.0f);
  // With the whole distance as slack the camera stays; with half of it, it goes half way.
  target.slack = distance;
  EXPECT_LT(glm::length(framing.Keep(start, std::vector{target}) - start), 1e-3f);
  target.slack = 0.5f * distance;
  const Vector3 halfWay = framing.Keep(start, std::vector{target});
  EXPECT_NEAR(glm::length(framing.Distance(halfWay, target.points)), glm::length(0.5f * distance), 1e-2f);

  // A player and a target too far apart for one view: the player is seen,
  // at the free part's edge (a pixel inside), as near the target as it allows.
  target.slack = Vector2(0.0f);
  const CameraFraming::Kept player = Character({16.0f, 0.0f, -10.0f});
  camera->transform().SetPosition(framing.Keep(start, std::vector{player, target}));
  EXPECT_LE(Outside(player), 1e-4f);
  EXPECT_GT(Outside(player), -2.0f / 720.0f);
  EXPECT_GT(Outside(target), 0.0f);
  // One larger than the free part is centred there.
  CameraFraming::Kept wide;
  for (const float x : {-40.0f, 40.0f}) wide.points.push_back({x, 0.0f, 0.0f});
  camera->transform().SetPosition(framing.Keep(start, std::vector{wide}));
  EXPECT_NEAR(Seen(wide.points[0]).x - camera->freeArea.min.x, camera->freeArea.max.x - Seen(wide.points[1]).x, 1e-3f);
}
