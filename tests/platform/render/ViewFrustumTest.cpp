#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ViewFrustum.h"

using namespace Platform;

namespace {

// A camera at the origin looking along +z; the default field of view and clip planes.
CameraView ViewAlongZ(Vector2 screen) {
  World world;
  Camera& camera = world.CreateGameObject("Camera").AddComponent<Camera>();
  return camera.ViewFor(screen);
}

Bounds CubeAt(Vector3 center, float half = 0.5f) { return {center - Vector3(half), center + Vector3(half)}; }

}  // namespace

// Culling must never drop what is on screen, however little of it shows,
// and must drop what is behind, beside or beyond the view.
TEST(ViewFrustumTest, KeepsWhatTouchesTheViewAndDropsWhatLiesOutside) {
  const CameraView view = ViewAlongZ({1280.0f, 720.0f});
  const ViewFrustum frustum(view);
  // Where the right edge of the view is at 10 units ahead.
  const Vector3 edge = [&] {
    for (float x = 0.0f;; x += 0.01f) {
      if (view.WorldToScreenPoint({x, 0.0f, 10.0f}).x >= 1280.0f) return Vector3(x, 0.0f, 10.0f);
    }
  }();
  struct Case {
    const char* what;
    Bounds box;
    bool shown;
  };
  const Case cases[] = {
      {"ahead", CubeAt({0, 0, 10}), true},
      {"astride the right edge", CubeAt(edge + Vector3(0.4f, 0, 0)), true},
      // The view widens with depth: its far face must clear the edge there too.
      {"just past the right edge", CubeAt(edge + Vector3(1.0f, 0, 0)), false},
      {"behind", CubeAt({0, 0, -10}), false},
      {"far to the left", CubeAt({-50, 0, 10}), false},
      {"high above", CubeAt({0, 50, 10}), false},
      {"around the camera", CubeAt({0, 0, 0}, 2.0f), true},
      {"a wall across the view behind its edges", {{-100, -100, 20}, {100, 100, 21}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(frustum.MayShow(c.box), c.shown) << c.what;
}

TEST(ViewFrustumTest, ScreenRadiusIsTheProjectedSizeAndShrinksWithDistance) {
  const ViewFrustum landscape(ViewAlongZ({1280.0f, 720.0f}));
  const float near = landscape.ScreenRadius({0, 0, 5}, 0.5f);
  EXPECT_GT(near, 1.0f);
  EXPECT_NEAR(landscape.ScreenRadius({0, 0, 10}, 0.5f), near / 2.0f, 1e-3f);
  EXPECT_NEAR(landscape.ScreenRadius({0, 0, 5}, 1.0f), near * 2.0f, 1e-3f);
  EXPECT_EQ(landscape.ScreenRadius({0, 0, -5}, 0.5f), 0.0f) << "behind the camera";

  // It matches where the edge of a ball lands on the screen.
  const CameraView view = ViewAlongZ({1280.0f, 720.0f});
  const float measured = view.WorldToScreenPoint({0, 0, 5}).y - view.WorldToScreenPoint({0, 0.5f, 5}).y;
  EXPECT_NEAR(near, measured, 0.02f * measured);
}
