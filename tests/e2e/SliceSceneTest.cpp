#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "tests/support/RunLoafline.h"

using namespace Platform;

namespace {

constexpr Vector2 kScreen{1280.0f, 720.0f};

// Where the player ends up on the screen, relative to where it started, after
// one second with the joystick held at direction.
Vector2 ScreenWalk(Vector2 direction) {
  World world;
  world.LoadScene(SourcePath("assets/scenes/slice.json"));
  world.Step(1.0 / 60.0);
  Transform& player = world.FindObject("Player")->transform();
  const Vector3 start = player.position();
  world.GetInput().SetJoystick(direction);
  for (int frame = 0; frame < 60; ++frame) world.Step(1.0 / 60.0);
  const Camera* camera = world.FindObjectOfType<Camera>();
  const Vector3 from = camera->WorldToScreenPoint(start, kScreen);
  const Vector3 to = camera->WorldToScreenPoint(player.position(), kScreen);
  return {to.x - from.x, to.y - from.y};  // screen y grows downwards
}

}  // namespace

// The game turns the joystick by −130° before it maps to world x/z; the
// slice's camera is placed so that the window's screen-term directions hold.
TEST(SliceSceneTest, JoystickUpWalksUpTheScreenAndRightWalksRight) {
  const Vector2 up = ScreenWalk({0.0f, 1.0f});
  EXPECT_LT(up.y, -100.0f);
  EXPECT_LT(std::abs(up.x), 0.05f * std::abs(up.y));

  const Vector2 right = ScreenWalk({1.0f, 0.0f});
  EXPECT_GT(right.x, 100.0f);
  EXPECT_LT(std::abs(right.y), 0.05f * std::abs(right.x));
}
