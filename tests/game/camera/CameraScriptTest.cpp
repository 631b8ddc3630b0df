#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/camera/CameraScript.h"
#include "game/floors/FloorSwitcherManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/ExpectNear.h"

using GAME::Camera::CameraScript;
using Platform::Vector3;

namespace {

// A player at the origin, a target 10 units along x, and the camera: one
// frame is exactly one physics step.
class CameraScriptTest : public ::testing::Test {
 protected:
  static constexpr double STEP = 0.02;
  static constexpr float FIELD_OF_VIEW = 60.0f;
  static inline const Vector3 OFFSET{0.0f, 10.0f, -10.0f};

  CameraScriptTest() {
    player = &world.CreateGameObject("Player");
    target = &world.CreateGameObject("Target");
    target->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Platform::GameObject& object = world.CreateGameObject("Camera");
    object.SetActive(false);
    view = &object.AddComponent<Platform::Camera>();
    view->fieldOfView = FIELD_OF_VIEW;
    camera = &object.AddComponent<CameraScript>();
    camera->offset = OFFSET;
    camera->damping = 100.0f;  // × 0.02 s > 1: the camera stands on its aim after every step
    camera->targetObject = player->transform();
    object.SetActive(true);
    world.Step(STEP);  // Start: the camera reads its field of view
  }

  void RunUntil(double seconds) {
    while (world.GetTime().time() + 1e-9 < start + seconds) world.Step(STEP);
  }
  // The target's share of the aim: 0 on the player, 1 on the target.
  float Share() const { return camera->TemporaryShift().x / 10.0f; }

  Platform::World world;
  Platform::GameObject* player = nullptr;
  Platform::GameObject* target = nullptr;
  Platform::Camera* view = nullptr;
  CameraScript* camera = nullptr;
  double start = 0.0;
};

}  // namespace

TEST_F(CameraScriptTest, GlidesOutHoldsAndGlidesBackOnTheSmoothstepCurve) {
  start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.5f, 1.0f);
  struct Sample {
    double time;
    float share;
    float tolerance;
  };
  // Delay 0.5 s, out over 0.8 s (half way at 0.9 s), held 1 s, back over 0.8 s.
  const Sample samples[] = {{0.3, 0.0f, 0.0f},  {0.5, 0.0f, 1e-4f},   {0.9, 0.5f, 0.04f}, {1.3, 1.0f, 1e-3f},
                            {2.2, 1.0f, 0.0f},  {2.3, 1.0f, 0.01f},  {2.7, 0.5f, 0.08f}, {3.1, 0.0f, 0.04f},
                            {3.2, 0.0f, 0.0f}};
  for (const Sample& sample : samples) {
    RunUntil(sample.time);
    EXPECT_NEAR(Share(), sample.share, sample.tolerance) << "at " << sample.time << " s";
    ExpectNear(view->transform().position(), player->transform().position() + OFFSET + camera->TemporaryShift(),
               "the snapping camera stands on its aim");
  }
  EXPECT_FALSE(camera->HasTemporaryTarget());
}

TEST_F(CameraScriptTest, AimHoldsTheTargetEvenWhenThePlayerWalksAway) {
  start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.0f, 1.0f);
  RunUntil(1.0);
  player->transform().SetPosition({-5.0f, 0.0f, 3.0f});
  target->transform().SetPosition({50.0f, 0.0f, 0.0f});  // later moves of the target are ignored
  RunUntil(1.5);
  ExpectNear(camera->Aim(), Vector3{10.0f, 0.0f, 0.0f} + OFFSET);
}

TEST_F(CameraScriptTest, WithoutACountdownTheCameraLeavesAsSoonAsItArrives) {
  start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.0f, -1.0f);  // keeps the initial countdown −1
  RunUntil(0.8);
  EXPECT_NEAR(Share(), 1.0f, 1e-3f);
  RunUntil(0.86);
  EXPECT_EQ(Share(), 0.0f);
  ExpectNear(camera->Aim(), OFFSET);
}

TEST_F(CameraScriptTest, ANewRequestDuringAGlideStartsOverFromThePlayer) {
  start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.0f, 1.0f);
  RunUntil(0.6);
  ASSERT_GT(Share(), 0.5f);
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.0f, 1.0f);
  world.Step(STEP);
  EXPECT_LT(Share(), 0.01f);
}

TEST_F(CameraScriptTest, ZoomTwoHalvesTheFieldOfViewHoldsAndReturns) {
  start = world.GetTime().time();
  camera->SetZoom(2.0f, 1.0f, 1.5f);
  struct Sample {
    double time;
    float fieldOfView;
    float tolerance;
  };
  // In over 1 s, held 1.5 s, back over the same 1 s (each phase begins a step after the last ends).
  const Sample samples[] = {{0.5, 40.0f, 1.0f}, {1.0, 30.0f, 0.01f}, {2.4, 30.0f, 0.0f},
                            {3.04, 40.0f, 1.5f}, {3.6, 60.0f, 0.0f}};
  for (const Sample& sample : samples) {
    RunUntil(sample.time);
    EXPECT_NEAR(view->fieldOfView, sample.fieldOfView, sample.tolerance) << "at " << sample.time << " s";
  }
  EXPECT_EQ(camera->Zoom(), 1.0f);
}

TEST_F(CameraScriptTest, ANegativeZoomCountdownKeepsThePreviousOne) {
  start = world.GetTime().time();
  camera->SetZoom(0.5f, 2.0f, -1.0f);  // the interior purchase: out to 0.5, no return of its own
  RunUntil(6.0);
  EXPECT_NEAR(view->fieldOfView, 120.0f, 1e-3f);
  camera->SetZoom(1.0f, 1.0f, -1.0f);
  RunUntil(7.1);
  EXPECT_NEAR(view->fieldOfView, FIELD_OF_VIEW, 1e-3f);
}

TEST_F(CameraScriptTest, DampingFollowsAShareOfTheWayPerStepAndSnapsAboveOne) {
  camera->damping = 1.5f;  // 3 % of the way per 0.02 s step
  const Vector3 before = view->transform().position();
  player->transform().SetPosition({10.0f, 0.0f, 0.0f});
  world.Step(STEP);
  ExpectNear(view->transform().position(), before + (Vector3{10.0f, 0.0f, 0.0f} + OFFSET - before) * 0.03f);

  camera->damping = 60.0f;  // × 0.02 = 1.2, limited to 1
  world.Step(STEP);
  ExpectNear(view->transform().position(), Vector3{10.0f, 0.0f, 0.0f} + OFFSET);
}

TEST_F(CameraScriptTest, AMissingTargetLeavesTheCameraWithThePlayer) {
  Platform::LogCapture log;
  start = world.GetTime().time();
  camera->SetTemporaryTarget(nullptr, 0.8f, 0.5f, 1.0f);
  RunUntil(1.5);
  ExpectNear(camera->Aim(), OFFSET);
  EXPECT_TRUE(log.Contains("SetTemporaryTarget without a target"));
}

namespace {

// The camera's slow follow (damping 1.5) over a 36 x 22 floor, looking down at
// 45° under a top interface; a player box near the front and a target box
// far off at the back left, out of sight.
class CameraScriptFramingTest : public ::testing::Test {
 protected:
  static constexpr double STEP = 0.02;
  CameraScriptFramingTest() {
    Platform::GameObject& ground = world.CreateGameObject("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Platform::BoxCollider>().size = Vector3(36.0f, 1.0f, 22.0f);
    auto& floors = world.CreateGameObject("Floors").AddComponent<GAME::Floors::FloorSwitcherManager>();
    floors.floorContainers.resize(1);
    floors.floorContainers[0].ground = ground.transform();
    player = Box("Player", {2.0f, 0.0f, -6.0f});
    target = Box("Target", {-10.0f, 0.0f, 6.0f});

    Platform::GameObject& object = world.CreateGameObject("Camera");
    object.SetActive(false);
    view = &object.AddComponent<Platform::Camera>();
    view->fieldOfView = 50.0f;
    view->transform().SetRotation(Platform::Math::Euler(45.0f, 0.0f, 0.0f));
    view->framedArea = view->freeArea = {{0.0f, 0.3f}, {1.0f, 0.95f}};
    view->transform().SetPosition(player->transform().position() + OFFSET);
    camera = &object.AddComponent<CameraScript>();
    camera->offset = OFFSET;
    camera->targetObject = player->transform();
    object.SetActive(true);
    world.Step(STEP);
  }
  Platform::GameObject* Box(const char* name, Vector3 at) {
    Platform::GameObject& object = world.CreateGameObject(name);
    object.transform().SetPosition(at + Vector3(0.0f, 1.0f, 0.0f));
    object.transform().SetLocalScale({1.5f, 2.0f, 1.5f});
    object.AddComponent<Platform::MeshRenderer>();
    return &object;
  }
  // Whether every corner of object's box shows inside the free part.
  bool InSight(const Platform::GameObject& object) const {
    for (const Vector3& corner : Platform::MeshRenderer::ShownCorners(object)) {
      const Platform::Vector2 seen = Platform::Vector2(view->WorldToScreenPoint(corner, world.screenSize)) / world.screenSize;
      if (!view->freeArea.Contains(seen)) return false;
    }
    return true;
  }

  static inline const Vector3 OFFSET{0.0f, 12.0f, -12.0f};
  Platform::World world;
  Platform::GameObject* player = nullptr;
  Platform::GameObject* target = nullptr;
  Platform::Camera* view = nullptr;
  CameraScript* camera = nullptr;
};

}  // namespace

TEST_F(CameraScriptFramingTest, ATargetOutOfSightComesIntoItAsTheCameraGlidesAndStaysWhileItIsHeld) {
  ASSERT_TRUE(InSight(*player));
  ASSERT_FALSE(InSight(*target));
  const double start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.5f, 1.0f);
  bool seen = false;
  while (world.GetTime().time() < start + 2.25) {
    world.Step(STEP);
    const double t = world.GetTime().time() - start;
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_TRUE(InSight(*player)) << "both fit: the player stays in sight";
    const bool inSight = InSight(*target);
    if (t < 0.5) {
      EXPECT_FALSE(inSight) << "the delay leaves the camera with the player";
    }
    if (seen || t > 1.3) {
      EXPECT_TRUE(inSight) << "in sight by the glide's end at the latest, and once in, it stays";
    }
    seen = seen || inSight;
  }
  EXPECT_EQ(camera->GlidePhase(), CameraScript::Glide::Holding);
  EXPECT_EQ(camera->TargetSlack(), Platform::Vector2(0.0f));
}

// A work-area purchase: the glide to the bought station comes with zoom 2,
// and the halved view cannot hold the player and that station far off both.
TEST_F(CameraScriptFramingTest, WhenThePlayerAndTheTargetCannotBothShowThePlayerStaysInSight) {
  const double start = world.GetTime().time();
  camera->SetTemporaryTarget(&target->transform(), 0.8f, 0.5f, 1.0f);
  camera->SetZoom(2.0f, 1.0f, 1.5f);
  bool checkedHold = false;
  while (world.GetTime().time() < start + 4.0) {
    world.Step(STEP);
    const double t = world.GetTime().time() - start;
    SCOPED_TRACE("at " + std::to_string(t) + " s");
    EXPECT_TRUE(InSight(*player));
    if (t < 2.0 || checkedHold) continue;
    // Held at zoom 2: as near the target as the player allows, so that a
    // little further that way the player would leave the free part.
    checkedHold = true;
    ASSERT_EQ(camera->GlidePhase(), CameraScript::Glide::Holding);
    ASSERT_FALSE(InSight(*target)) << "the two cannot both show";
    const Vector3 held = view->transform().position();
    const Vector3 towards = target->transform().position() - player->transform().position();
    view->transform().SetPosition(held + 0.05f * Platform::Math::NormalizedOrZero({towards.x, 0.0f, towards.z}));
    EXPECT_FALSE(InSight(*player));
    view->transform().SetPosition(held);
  }
  EXPECT_TRUE(checkedHold);
}

// At the floor's front edge the room the view keeps round the player for the
// follow's lag yields to the floor: the view shows no more than the band
// beyond the edge, and the player still stands in the free part.
TEST_F(CameraScriptFramingTest, AtTheFloorsEdgeTheViewKeepsToTheFloorAndThePlayerInSight) {
  player->transform().SetPosition({2.0f, 1.0f, -10.2f});  // its box reaches 0.05 short of the edge at z = −11
  const double start = world.GetTime().time();
  while (world.GetTime().time() < start + 6.0) world.Step(STEP);
  EXPECT_TRUE(InSight(*player));
  const Vector3 position = view->transform().position();
  const Vector3 bottom =
      view->ScreenToWorldPoint({0.5f * world.screenSize.x, view->framedArea.max.y * world.screenSize.y, 1.0f},
                               world.screenSize) - position;
  const float z = position.z + bottom.z * (-position.y / bottom.y);
  EXPECT_GE(z, -11.0f - GAME::Camera::CameraFraming::kBand - 0.05f) << "where the bottom of the view meets the floor";
}

// A floor switch puts the player elsewhere in a frame's callbacks, and the
// frame may end before the next physics step.
TEST_F(CameraScriptFramingTest, APlayerPutElsewhereIsInSightByTheEndOfTheFrame) {
  player->transform().SetPosition({-14.0f, 1.0f, 8.0f});
  ASSERT_FALSE(InSight(*player));
  const double lastStep = world.GetTime().fixedTime();
  world.Step(STEP / 2);
  ASSERT_EQ(world.GetTime().fixedTime(), lastStep) << "a frame with no physics step";
  EXPECT_TRUE(InSight(*player));
}
