// One frame of the runtime: with many components that all have an Update,
// and with many that have no frame callback at all (they only react to
// triggers), which must cost nothing per frame.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

class Spinner : public Platform::Component {
 public:
  void Update() override {
    angle += GetWorld().GetTime().deltaTime() * 90.0f;
    if (angle > 360.0f) angle -= 360.0f;
  }
  float angle = 0.0f;
};

void FrameWithUpdatingComponents(benchmark::State& state) {
  Platform::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("spinner").AddComponent<Spinner>();
  world.Step(1.0 / 60);  // Starts out of the way
  for (auto _ : state) {
    world.Step(1.0 / 60);
  }
  state.SetItemsProcessed(state.iterations() * count);
}

class TriggerOnly : public Platform::Component {
 public:
  void OnTriggerEnter(Platform::Collider& /*other*/) override { ++entered; }
  int entered = 0;
};

constexpr int kSpinners = 100;

void FrameAmongIdleComponents(benchmark::State& state) {
  Platform::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("idle").AddComponent<TriggerOnly>();
  for (int i = 0; i < kSpinners; ++i) world.CreateGameObject("spinner").AddComponent<Spinner>();
  world.Step(1.0 / 60);
  for (auto _ : state) {
    world.Step(1.0 / 60);
  }
}

}  // namespace

BENCHMARK(FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// 100 updating components among many idle ones: the same cost at every count.
BENCHMARK(FrameAmongIdleComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
