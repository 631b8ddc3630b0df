// One physics step with moving capsules among static trigger volumes, spread
// so that the density stays the same at every count: the time per step should
// grow with what moves and what it touches, not with the square of the count,
// and not at all with volumes that stand still.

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

// Trigger volumes and capsules spread over a square sized for count of each.
class Field {
 public:
  explicit Field(int count) : _side(std::sqrt(kAreaPerCollider * static_cast<float>(count))), _random(5) {}

  void AddVolumes(World& world, int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& volume = world.CreateGameObject("volume");
      volume.transform().SetPosition(RandomSpot());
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
  }
  void AddMovers(World& world, int count) {
    for (int i = 0; i < count; ++i) {
      GameObject& mover = world.CreateGameObject("mover");
      _homes.push_back(RandomSpot());
      mover.transform().SetPosition(_homes.back());
      mover.AddComponent<Rigidbody>();
      mover.AddComponent<CapsuleCollider>().center = Vector3(0.0f, 1.0f, 0.0f);
      _movers.push_back(&mover.transform());
    }
  }
  // Each capsule sways around its home, so pairs begin and end every step.
  void Sway(long long step) {
    for (std::size_t i = 0; i < _movers.size(); ++i) {
      const float phase = 0.3f * static_cast<float>(step) + static_cast<float>(i);
      _movers[i]->SetPosition(_homes[i] + Vector3(0.8f * std::sin(phase), 0.0f, 0.8f * std::cos(phase)));
    }
  }

 private:
  Vector3 RandomSpot() {
    std::uniform_real_distribution<float> coordinate(0.0f, _side);
    const float x = coordinate(_random);
    return Vector3(x, 0.0f, coordinate(_random));
  }

  float _side;
  std::mt19937 _random;
  std::vector<Transform*> _movers;
  std::vector<Vector3> _homes;
};

void Run(benchmark::State& state, World& world, Field& field) {
  PhysicsWorld& physics = world.GetPhysics();
  physics.Step();  // first inserts out of the way
  long long step = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.Sway(++step);
    state.ResumeTiming();
    physics.Step();
  }
  // Grows with the moving count: the density is the same.
  state.counters["contacts"] = static_cast<double>(physics.contactCount());
}

void PhysicsStepWithMovingCapsules(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  Field field(count);
  field.AddVolumes(world, count);
  field.AddMovers(world, count);
  Run(state, world, field);
  state.SetItemsProcessed(state.iterations() * count);
}

// 100 moving capsules among many volumes: the same cost at every count.
void PhysicsStepAmongStaticVolumes(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  World world;
  Field field(count);
  field.AddVolumes(world, count);
  field.AddMovers(world, 100);
  Run(state, world, field);
}

}  // namespace

BENCHMARK(PhysicsStepWithMovingCapsules)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PhysicsStepAmongStaticVolumes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
