// One frame of the runtime: with many components that all have an Update,
// and with many that have no frame callback at all (they only react to
// triggers), which must cost nothing per frame. The floor to compare with:
// the same spinners turned in a plain loop, spaced on the heap alike, which
// shows how much of the growth is the machine's caches.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"

namespace {

class Spinner : public Platform::Component {
 public:
  void Update() override { Turn(GetWorld().GetTime().deltaTime()); }
  void Turn(float seconds) {
    angle += seconds * 90.0f;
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

// Spinners spaced on the heap as a game object and its parts space them.
void SpinnersTurnedWithoutTheRuntime(benchmark::State& state) {
  constexpr std::size_t kObjectFootprint = 512;  // [bytes] about a game object with a component
  const auto count = static_cast<std::size_t>(state.range(0));
  std::vector<std::unique_ptr<Platform::Component>> spinners;
  std::vector<std::unique_ptr<char[]>> spacers;
  for (std::size_t i = 0; i < count; ++i) {
    spinners.push_back(std::make_unique<Spinner>());
    spacers.push_back(std::make_unique<char[]>(kObjectFootprint));
  }
  for (auto _ : state) {
    for (const auto& spinner : spinners) static_cast<Spinner&>(*spinner).Turn(1.0f / 60);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(count));
}

}  // namespace

BENCHMARK(SpinnersTurnedWithoutTheRuntime)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithUpdatingComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
// 100 updating components among many idle ones: the same cost at every count.
BENCHMARK(FrameAmongIdleComponents)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
