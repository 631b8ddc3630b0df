/*
 * Draws one small scene with two particle effects in a real window and counts their coloured
 * pixels in screenshots. The fixture writes the scene to a temporary folder, Shoot runs the game
 * up to a given frame, and the test compares an early picture with a late one to tell an effect
 * that ends from one that loops.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WindowShot.h"

// Particle effects in a window on a virtual display: a magenta burst on the
// left and a cyan stream on the right, seen by a fixed camera.

namespace {

// The test depends on these values: the effects sit at x -2 and 2 on either side of a camera at x
// 0, the burst lasts 1.5 s without looping, and magenta and cyan stand out from the grey floor and
// background.
constexpr const char* kScene = R"({ "objects": [
  { "id": "camera", "name": "Camera", "transform": { "position": [0, 5, -8], "rotation": [30, 0, 0] },
    "components": [ { "type": "Camera", "backgroundColor": "#404040" } ] },
  { "id": "light", "name": "Light", "transform": { "rotation": [50, 30, 0] }, "components": [ { "type": "DirectionalLight" } ] },
  { "id": "floor", "name": "Floor", "transform": { "scale": [20, 1, 20] },
    "components": [ { "type": "MeshRenderer", "mesh": "Quad", "color": "#808080" } ] },
  { "id": "burst", "name": "Burst", "transform": { "position": [-2, 0.5, 0] },
    "components": [ { "type": "ParticleEffect", "duration": 1.5, "playOnAwake": true, "color": "#ff00ff", "size": 0.25 } ] },
  { "id": "stream", "name": "Stream", "transform": { "position": [2, 0.5, 0] },
    "components": [ { "type": "ParticleEffect", "loop": true, "playOnAwake": true, "color": "#00ffff", "size": 0.25 } ] } ] })";

class ParticleWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef LOAFLINE_HAS_WINDOW
    GTEST_SKIP() << "built without the window";
#endif
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
    scene = folder.Write("particles.json", kScene).string();
  }

  // Frame `frames` of the scene as a picture.
  std::string Shoot(int frames) {
    // The frame count is part of the name, so a later shot does not replace an earlier picture.
    const std::string picture = (folder / ("frame-" + std::to_string(frames) + ".png")).string();
    // Each call starts the game anew and plays from the beginning, so a shot at frame 180 does not
    // continue the one at frame 30.
    EXPECT_EQ(RunLoafline({"--scene", scene, "--data-dir", (folder / "data").string(), "--frames",
                           std::to_string(frames), "--screenshot", picture},
                          folder / "log.txt", "xvfb-run -a -s '-screen 0 1280x720x24'"),
              0)
        << ReadTextFile(folder / "log.txt");
    return picture;
  }

  TempFolder folder;
  // The path of the scene file, set at the end of SetUp and needed by Shoot.
  std::string scene;
};

}  // namespace

TEST_F(ParticleWindowTest, ABurstShowsThenVanishesWhileAStreamKeepsFlowing) {
  const std::string early = Shoot(30);  // half a second in
  const Centroid burst = FindColour(early, "#ff00ff");
  const Centroid stream = FindColour(early, "#00ffff");
  EXPECT_GE(burst.count, 100) << "the burst's pieces are on the screen";
  EXPECT_GE(stream.count, 30) << "the stream has started";
  // The window is 1280 pixels wide, so 640 is its middle and matches the camera's x of 0.
  EXPECT_LT(burst.x, 640.0) << "the burst is on the left, where its object is";
  EXPECT_GT(stream.x, 640.0) << "the stream is on the right";

  // Three seconds is twice the burst's 1.5 s, which gives its last pieces time to fade.
  const std::string late = Shoot(180);  // three seconds in: the burst is over
  EXPECT_EQ(FindColour(late, "#ff00ff").count, 0) << "nothing is left of the burst";
  EXPECT_GE(FindColour(late, "#00ffff").count, 100) << "the stream still flows";
}
