/*
 * Checks the flight of picked coins from their pile to a moving character or to the camera. Setup
 * names the target, Play draws random offsets for each coin and starts t at 0, and the coins then
 * swirl around the path until t reaches 1 and they are removed. The tests predict the offsets by
 * repeating the same draws from an equally seeded generator. A recorder component keeps the poses
 * of each frame, because the coins no longer exist once the final step returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/reward/PickCoinCornerScriptedAnimation.h"
#include "game/reward/PickCoinScriptedAnimation.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "tests/support/ExpectNear.h"

using GAME::Reward::PickCoinCornerScriptedAnimation;
using GAME::Reward::PickCoinScriptedAnimation;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// A quarter of a second: t moves in exact steps of 0.125 at the default speed.
constexpr double FRAME = 0.25;

// Records the coins' world poses after every frame's updates, before the
// end of the frame removes what was destroyed.
class PoseRecorder : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::Transform>> coins;
  std::vector<Vector3> positions;
  std::vector<Quaternion> rotations;
  void LateUpdate() override {
    positions.clear();
    rotations.clear();
    for (const auto& coin : coins) {
      // A removed coin still gets an entry, so indices keep matching the coins. NaN fails a
      // nearness check, so a coin that vanished too early cannot pass unnoticed.
      positions.push_back(coin ? coin->position() : Vector3{NAN});
      rotations.push_back(coin ? coin->rotation() : Quaternion{});
    }
  }
};

// For one coin: its offset from the path's midpoint before the swirl turns it, and the rotation it
// has at the end of the flight.
struct Draw {
  Vector3 far;
  Quaternion end;
};

// The offsets the flight draws from a fresh world's random numbers (seed 1):
// angle, reach and height per coin, in that order.
std::vector<Draw> ExpectedDraws(std::size_t coins, float radius = 1.0f, float rotationAngle = 360.0f) {
  // Must repeat the flight's draws exactly. One extra, missing or reordered draw, there or here,
  // shifts every value after it.
  Platform::Random random(1);
  std::vector<Draw> draws;
  for (std::size_t i = 0; i < coins; ++i) {
    const float a = random.Range(0.0f, 6.28f);
    const float r1 = random.Range(0.5f, 1.0f);
    const float r2 = random.Range(0.5f, 1.0f);
    // r1 sets both the horizontal reach and the first angle, r2 both the height and the second
    // angle. The radius scales only the reach: radius 2 with r1 = 0.5 gives a reach of 1, while
    // the height stays r2.
    draws.push_back({{r1 * std::cos(a) * radius, r2, r1 * std::sin(a) * radius},
                     Platform::Math::Euler(r1 * rotationAngle, r2 * rotationAngle, 90.0f)});
  }
  return draws;
}

void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
  EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-4f) << what;
}

// A swirl at the pile position with three coins resting on it, flying to a
// character standing 6 units away.
struct SwirlRig {
  SwirlRig() {
    Platform::GameObject& pile = world.CreateGameObject("Pile");
    pile.transform().SetPosition({1.0f, 0.0f, 2.0f});
    animation = &pile.AddComponent<PickCoinScriptedAnimation>();
    for (const Vector3 rest : starts) {
      Platform::GameObject& coin = world.CreateGameObject("Coin", &pile.transform());
      coin.transform().SetLocalPosition(rest);
      animation->coins.emplace_back(coin.transform());
    }
    recorder = &world.CreateGameObject("Recorder").AddComponent<PoseRecorder>();
    // Copies the handles, so the recorder can still tell which coins are gone after the animation
    // has emptied its own list.
    recorder->coins = animation->coins;
    player = &world.CreateGameObject("Player");
    player->transform().SetPosition({7.0f, 0.0f, 2.0f});
    animation->Setup(player->transform(), 7);
  }

  void Frames(int count, double frame = FRAME) {
    for (int i = 0; i < count; ++i) world.Step(frame);
  }
  Vector3 Target() const { return player->transform().position(); }

  Platform::World world;
  PickCoinScriptedAnimation* animation = nullptr;
  PoseRecorder* recorder = nullptr;
  Platform::GameObject* player = nullptr;
  // Resting places relative to the pile. Although declared last, the list is ready for the
  // constructor body, since member initialisers run before it.
  const std::vector<Vector3> starts{{0.0f, 0.0f, 0.0f}, {-0.28f, 0.0f, 0.0f}, {0.0f, 0.3f, 0.47f}};
};

}  // namespace

TEST(CoinSwirlAnimationTest, HalfwayEveryCoinIsAtItsFarOffsetAroundTheMidpoint) {
  SwirlRig rig;
  rig.animation->Play();
  // Four frames of 0.125 bring t to 0.5. The pile at x = 1 and the player at x = 7 put the
  // midpoint at x = 4.
  rig.Frames(4);
  ASSERT_FLOAT_EQ(rig.animation->t(), 0.5f);
  EXPECT_TRUE(rig.animation->isPlaying());
  const std::vector<Draw> draws = ExpectedDraws(3);
  const Vector3 midpoint{4.0f, 0.0f, 2.0f};
  // The swirl turns by 120 degrees over the whole flight, so by 60 at the middle.
  const Quaternion spin = Platform::Math::AngleAxis(60.0f, Platform::Math::Up);
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectNear(rig.recorder->positions[i], midpoint + spin * draws[i].far, "coin " + std::to_string(i), 1e-4f);
    ExpectSameRotation(rig.recorder->rotations[i], Platform::Math::Lerp(Platform::Math::Identity, draws[i].end, 0.5f),
                       "coin " + std::to_string(i));
  }
}

TEST(CoinSwirlAnimationTest, EndsAtTheMovingTargetWithTheRestingOffsetsTurnedAndRemovesItsCoins) {
  SwirlRig rig;
  rig.animation->Play();
  rig.Frames(6);
  // Moved at t = 0.75, with two frames to go. A flight that had stored the target's position in
  // Setup or Play would end at the old place.
  rig.player->transform().SetPosition({3.0f, 1.0f, -4.0f});  // the flight follows its target
  rig.Frames(2);
  EXPECT_FALSE(rig.animation->isPlaying());
  const std::vector<Draw> draws = ExpectedDraws(3);
  const Quaternion spin = Platform::Math::AngleAxis(120.0f, Platform::Math::Up);
  for (std::size_t i = 0; i < 3; ++i) {
    // These positions were recorded during the last frame, after the coins were moved and before
    // they were removed.
    ExpectNear(rig.recorder->positions[i], rig.Target() + spin * rig.starts[i], "coin " + std::to_string(i), 1e-4f);
    ExpectSameRotation(rig.recorder->rotations[i], draws[i].end, "coin " + std::to_string(i));
    EXPECT_FALSE(rig.recorder->coins[i]) << "coin " << i << " was removed";
  }
  EXPECT_TRUE(rig.animation->coins.empty());
  EXPECT_TRUE(rig.animation->gameObject().activeSelf()) << "destroyOnEnd is off";
}

TEST(CoinSwirlAnimationTest, LastsTwoSecondsAtTheDefaultSpeedAndASecondFlightHasNothingToMove) {
  SwirlRig rig;
  constexpr double frame = 1.0 / 60.0;
  for (int flight = 0; flight < 2; ++flight) {
    rig.animation->Play();
    const double start = rig.world.GetTime().time();
    while (rig.animation->isPlaying() && rig.world.GetTime().time() - start < 3.0) rig.world.Step(frame);
    const double lasted = rig.world.GetTime().time() - start;
    EXPECT_GE(lasted, 2.0 - 1e-6) << "flight " << flight;
    EXPECT_LE(lasted, 2.0 + frame + 1e-6) << "flight " << flight;
  }
  EXPECT_TRUE(rig.animation->coins.empty());
}

TEST(CoinSwirlAnimationTest, PlayingAgainRestartsFromTheStartWithNewOffsets) {
  SwirlRig rig;
  rig.animation->Play();
  rig.Frames(2);
  rig.animation->Play();
  EXPECT_FLOAT_EQ(rig.animation->t(), 0.0f);
  rig.Frames(4);
  // The first Play used draws 0 to 2 for the three coins and the second took 3 to 5. The restarted
  // flight is therefore compared with draws[i + 3].
  const std::vector<Draw> draws = ExpectedDraws(6);
  const Quaternion spin = Platform::Math::AngleAxis(60.0f, Platform::Math::Up);
  const Vector3 midpoint{4.0f, 0.0f, 2.0f};
  for (std::size_t i = 0; i < 3; ++i) {
    ExpectNear(rig.recorder->positions[i], midpoint + spin * draws[i + 3].far, "coin " + std::to_string(i), 1e-4f);
  }
}

TEST(CoinSwirlAnimationTest, TheCornerFlightEndsAtTheCameraAndCanRemoveItsOwnObject) {
  Platform::World world;
  Platform::GameObject& cameraObject = world.CreateGameObject("Camera");
  // The camera is tilted and turned on purpose. The expected end uses its position only, and the
  // swirl still turns around the world's up axis.
  cameraObject.transform().SetPositionAndRotation({-5.0f, 9.0f, 4.0f}, Platform::Math::Euler(50.0f, 130.0f, 0.0f));
  auto& camera = cameraObject.AddComponent<Platform::Camera>();
  Platform::GameObject& pile = world.CreateGameObject("Pile");
  auto& animation = pile.AddComponent<PickCoinCornerScriptedAnimation>();
  animation.destroyOnEnd = true;
  Platform::GameObject& coin = world.CreateGameObject("Coin", &pile.transform());
  coin.transform().SetLocalPosition({0.2f, 0.0f, 0.0f});
  animation.coins.emplace_back(coin.transform());
  // The recorder sits on an object of its own, so its data outlives the pile that the flight
  // removes.
  auto& recorder = world.CreateGameObject("Recorder").AddComponent<PoseRecorder>();
  recorder.coins = animation.coins;

  animation.Setup(camera, 3);
  animation.Play();
  for (int i = 0; i < 8; ++i) world.Step(FRAME);
  const Quaternion spin = Platform::Math::AngleAxis(120.0f, Platform::Math::Up);
  ExpectNear(recorder.positions[0], Vector3{-5.0f, 9.0f, 4.0f} + spin * Vector3{0.2f, 0.0f, 0.0f}, "coin", 1e-4f);
  EXPECT_EQ(world.FindObject("Pile"), nullptr) << "destroyOnEnd removes the pile's object";
}
