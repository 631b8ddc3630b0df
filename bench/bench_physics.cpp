// One physics step with many moving capsules among as many static trigger
// volumes, spread so that the density stays the same at every count: the
// time per step should grow with the count, not with its square.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace Platform;

constexpr float kAreaPerCollider = 9.0f;  // [units²] one capsule and one volume per 3 × 3

void PhysicsStepWithMovingCapsules(benchmark::State& state) {
  World world;
  const auto count = static_cast<int>(state.range(0));
  const float side = std::sqrt(kAreaPerCollider * static_cast<float>(count));
  std::mt19937 random(5);
  std::uniform_real_distribution<float> coordinate(0.0f, side);

  for (int i = 0; i < count; ++i) {
    GameObject& volume = world.CreateGameObject("volume");
    volume.transform().SetPosition(Vector3(coordinate(random), 0.0f, coordinate(random)));
    if (i % 2 == 0) {
      auto& sphere = volume.AddComponent<SphereCollider>();
      sphere.radius = 0.75f;
      sphere.isTrigger = true;
    } else {
      auto& box = volume.AddComponent<BoxCollider>();
      box.size = Vector3(1.5f);
      box.isTrigger = true;
    }
  }
  std::vector<Transform*> movers;
  std::vector<Vector3> homes;
  for (int i = 0; i < count; ++i) {
    GameObject& mover = world.CreateGameObject("mover");
    homes.emplace_back(coordinate(random), 0.0f, coordinate(random));
    mover.transform().SetPosition(homes.back());
    mover.AddComponent<Rigidbody>();
    mover.AddComponent<CapsuleCollider>().center = Vector3(0.0f, 1.0f, 0.0f);
    movers.push_back(&mover.transform());
  }
  PhysicsWorld& physics = world.GetPhysics();
  physics.Step();  // first inserts out of the way

  long long step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    // Each capsule sways around its home, so pairs begin and end every step.
    ++step;
    for (std::size_t i = 0; i < movers.size(); ++i) {
      const float phase = 0.3f * static_cast<float>(step) + static_cast<float>(i);
      movers[i]->SetPosition(homes[i] + Vector3(0.8f * std::sin(phase), 0.0f, 0.8f * std::cos(phase)));
    }
    state.ResumeTiming();
    physics.Step();
  }
  state.SetItemsProcessed(state.iterations() * count);
  // Grows with the count too: the density is the same.
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}

}  // namespace

BENCHMARK(PhysicsStepWithMovingCapsules)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
