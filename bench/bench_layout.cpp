// Laying out the screen interface of one frame: a bakery's worth of world
// labels and bars over a floor, the player among them, and a HUD.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenLayout.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextMetrics.h"

namespace {

using namespace Platform;

// Gives every character the same width, so the layout can be timed without loading a font.
class FixedWidthMetrics : public TextMetrics {
 public:
  float LineWidth(std::string_view text, float points) const override {
    // Counts bytes, not glyphs: 8 bytes at 20 points give 0.55 * 20 * 8 = 88.
    return 0.55f * points * static_cast<float>(text.size());
  }
};

// Builds the scene, the camera view and the metrics once, so that the timed loop holds only the
// layout's Build.
void LayOutAFrame(benchmark::State& state) {
  World world;
  GameObject& camera = world.CreateGameObject("Camera");
  camera.transform().SetPositionAndRotation({0.0f, 14.0f, -14.0f}, Math::Euler(45.0f, 0.0f, 0.0f));
  camera.AddComponent<Camera>().fieldOfView = 60.0f;
  GameObject& player = world.CreateGameObject("Player");
  player.SetTag("Player");
  player.AddComponent<CharacterController>();
  world.CreateGameObject("Body", &player.transform()).AddComponent<MeshRenderer>().mesh = MeshRenderer::Mesh::Capsule;
  const auto places = static_cast<int>(state.range(0));
  for (int i = 0; i < places; ++i) {
    GameObject& sign = world.CreateGameObject("Sign" + std::to_string(i));
    // Ten signs to a row, 2 units apart both ways: i = 23 lands at x = 3 * 2 - 9 = -3 and z = 2 *
    // 2 - 4 = 0.
    sign.transform().SetPosition({static_cast<float>(i % 10) * 2.0f - 9.0f, 1.5f, static_cast<float>(i / 10) * 2.0f - 4.0f});
    TextLabel& label = sign.AddComponent<TextLabel>();
    label.space = TextLabel::Space::World;
    label.text = "<color=#ffd166>3</color> / 8";
    Image& bar = sign.AddComponent<Image>();
    bar.space = Image::Space::World;
    bar.size = {60.0f, 8.0f};
  }
  for (int i = 0; i < 10; ++i) {
    TextLabel& hud = world.CreateGameObject("Hud" + std::to_string(i)).AddComponent<TextLabel>();
    hud.text = "coins 1.5K and a longer line of hints";
    // Anchors run from 0 to 0.9 across, all at the same height.
    hud.anchor = {0.1f * static_cast<float>(i), 0.05f};
  }
  world.Step(1.0 / 60);
  const Vector2 screen{1280.0f, 720.0f};
  // The result is dereferenced unchecked, which relies on the Camera added above.
  const CameraView view = world.FindObjectOfType<Camera>()->ViewFor(screen);
  const FixedWidthMetrics metrics;
  ScreenLayout layout;
  for (auto _ : state) {
    layout.Build(world, &view, screen, metrics);
    benchmark::DoNotOptimize(layout.elements().data());
  }
  // Multiplies by the element count of the last build, which holds for the whole run because
  // nothing in the scene changes between iterations.
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(layout.elements().size()));
}

}  // namespace

// 20 places fill two rows of signs and 100 fill ten, while the ten HUD labels stay constant.
BENCHMARK(LayOutAFrame)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
