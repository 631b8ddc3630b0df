// Loading and unloading big scenes into a world: the file read, the objects,
// their hierarchy, transforms and components built, attached and woken, and
// at the end torn down again. Two kinds of scene of 1, 10 and 50 MB:
//   bare       objects with an id alone, the most objects a megabyte can hold
//              (50 MB: about 2.8 million);
//   furnished  blocks of a hundred props under one root, each prop placed and
//              turned, with a mesh and every third with a box collider.
// The time should grow with the file, never faster. The files stay in the
// temporary folder (loafline-bench-<kind>-<MB>MB.json), so that a whole start
// can be timed on them too: loafline --headless --scene FILE --frames 1.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace {

enum Kind : std::int64_t { kBare, kFurnished };

constexpr std::int64_t kMegabyte = 1'000'000;

std::string BareEntry(std::int64_t i) { return "{\"id\": \"o" + std::to_string(i) + "\"}"; }

std::string FurnishedEntry(std::int64_t i) {
  constexpr std::int64_t kBlock = 100;  // props a block; every block starts with its own object
  const std::string n = std::to_string(i);
  if (i % (kBlock + 1) == 0) {
    const std::int64_t block = i / (kBlock + 1);
    return "{\"id\": \"b" + std::to_string(block) + "\", \"name\": \"Block" + std::to_string(block) +
           "\", \"parent\": \"root\", \"transform\": {\"position\": [" + std::to_string(block % 100 * 12) + ", 0, " +
           std::to_string(block / 100 * 12) + "]}}";
  }
  const std::int64_t block = i / (kBlock + 1);
  std::string entry = "{\"id\": \"p" + n + "\", \"name\": \"Prop" + n + "\", \"parent\": \"b" + std::to_string(block) +
                      "\", \"transform\": {\"position\": [" + std::to_string(i % 10) + ", 0, " +
                      std::to_string(i / 10 % 10) + "], \"rotation\": [0, " + std::to_string(i % 360) +
                      ", 0]}, \"components\": [{\"type\": \"MeshRenderer\", \"mesh\": \"Box\", \"color\": \"#dcc8a0\"}";
  if (i % 3 == 0) entry += ", {\"type\": \"BoxCollider\"}";
  return entry + "]}";
}

// The scene of that kind and size, written once into the temporary folder.
std::filesystem::path SceneFile(Kind kind, std::int64_t megabytes) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("loafline-bench-" + std::string(kind == kBare ? "bare" : "furnished") +
                                                "-" + std::to_string(megabytes) + "MB.json");
  const std::int64_t bytes = megabytes * kMegabyte;
  if (std::filesystem::exists(file) && static_cast<std::int64_t>(std::filesystem::file_size(file)) >= bytes) {
    return file;
  }
  std::ofstream out(file, std::ios::binary);
  std::int64_t written = 0;
  const auto write = [&](const std::string& text) {
    out << text;
    written += static_cast<std::int64_t>(text.size());
  };
  write("{\"objects\": [");
  if (kind == kFurnished) write("{\"id\": \"root\", \"name\": \"Town\"},\n");
  for (std::int64_t i = 0; written < bytes; ++i) write((i ? ",\n" : "") + (kind == kBare ? BareEntry(i) : FurnishedEntry(i)));
  write("]}\n");
  return file;
}

void Label(benchmark::State& state, const std::filesystem::path& file) {
  state.SetLabel(state.range(0) == kBare ? "bare" : "furnished");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

// The load alone: a fresh world each time, torn down outside the timing.
void SceneLoad(benchmark::State& state) {
  const std::filesystem::path file = SceneFile(static_cast<Kind>(state.range(0)), state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<Platform::World>();
    state.ResumeTiming();
    world->LoadScene(file);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
  Label(state, file);
}

// The teardown alone: what leaving a loaded scene costs (quitting the game).
void SceneUnload(benchmark::State& state) {
  const std::filesystem::path file = SceneFile(static_cast<Kind>(state.range(0)), state.range(1));
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<Platform::World>();
    world->LoadScene(file);
    state.ResumeTiming();
    world.reset();
  }
  Label(state, file);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
  benchmark->ArgNames({"kind", "MB"})->Unit(benchmark::kMillisecond)->Iterations(1);
  for (const std::int64_t kind : {kBare, kFurnished}) {
    for (const std::int64_t megabytes : {1, 10, 50}) benchmark->Args({kind, megabytes});
  }
}

}  // namespace

BENCHMARK(SceneLoad)->Apply(Sizes);
BENCHMARK(SceneUnload)->Apply(Sizes);

BENCHMARK_MAIN();
