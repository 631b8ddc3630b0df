// What the window pays each frame to place the pieces of playing particle
// effects, before they go to the GPU in one instanced call.

#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/effects/ParticleBurst.h"
#include "platform/effects/ParticleEffect.h"

namespace {

// range(0) effects with the default count, half of them looping streams.
void PiecesOfPlayingEffects(benchmark::State& state) {
  Platform::World world;
  const auto effects = static_cast<int>(state.range(0));
  for (int i = 0; i < effects; ++i) {
    auto& object = world.CreateGameObject("fx");
    object.transform().SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    auto* effect = &object.AddComponent<Platform::ParticleEffect>();
    effect->loop = i % 2 == 0;
    effect->duration = effect->loop ? 1.0f : 1000.0f;  // the bursts stay alive for the whole run
    effect->Play();
  }
  for (int frame = 0; frame < 120; ++frame) world.Step(1.0 / 60);  // every stream at its full count
  std::vector<Platform::ParticleBurst::Particle> pieces;
  for (auto _ : state) {
    pieces.clear();
    for (const auto* effect : world.FindObjectsOfType<Platform::ParticleEffect>()) {
      Platform::ParticleBurst::Append(*effect, pieces);
    }
    benchmark::DoNotOptimize(pieces.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(pieces.size()));
}

}  // namespace

BENCHMARK(PiecesOfPlayingEffects)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
