// Looking components up by type in a scene of many objects: the cost should
// follow what is found, not the number of objects in the scene.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

class Marker : public Platform::Component {};
class Filler : public Platform::Component {};

constexpr int kEveryNth = 10;  // one object in ten carries a Marker

void FindObjectsOfTypeAmongObjects(benchmark::State& state) {
  Platform::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) {
    Platform::GameObject& object = world.CreateGameObject("object");
    object.AddComponent<Filler>();
    if (i % kEveryNth == 0) object.AddComponent<Marker>();
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.FindObjectsOfType<Marker>());
  }
  state.SetItemsProcessed(state.iterations() * (count / kEveryNth));
}

// The one manager of a scene, created last (the worst case for a scan).
void FindObjectOfTypeAmongObjects(benchmark::State& state) {
  Platform::World world;
  const auto count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateGameObject("object").AddComponent<Filler>();
  world.CreateGameObject("manager").AddComponent<Marker>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(world.FindObjectOfType<Marker>());
  }
}

}  // namespace

BENCHMARK(FindObjectsOfTypeAmongObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindObjectOfTypeAmongObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
