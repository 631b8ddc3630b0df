// Reading big files: a scene of many objects and an input script of many
// events, each read by the game's reader (the nesting guard and the JSON
// path kept) beside the library's plain parse of the same text. The reader
// should stay within a small factor of the plain parse at every size, never
// grow faster than the file.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/input/ScriptedInput.h"
#include "platform/scene/SceneBuilder.h"

namespace {

// A file of count entries under key, each made by entry(i), in the temporary folder.
template <class Entry>
std::filesystem::path WriteFile(const std::string& name, const char* key, int count, Entry entry) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / name;
  std::ofstream out(file);
  out << "{\"" << key << "\": [";
  for (int i = 0; i < count; ++i) out << (i ? "," : "") << entry(i);
  out << "]}";
  return file;
}

std::filesystem::path SceneFile(int objects) {
  return WriteFile("loafline-bench-scene-" + std::to_string(objects) + ".json", "objects", objects, [](int i) {
    return "{\"id\": \"o" + std::to_string(i) + "\", \"name\": \"Object" + std::to_string(i) +
           "\", \"transform\": {\"position\": [" + std::to_string(i % 100) + ", 0, " + std::to_string(i / 100) + "]}}";
  });
}

std::filesystem::path InputFile(int events) {
  return WriteFile("loafline-bench-input-" + std::to_string(events) + ".json", "events", events, [](int i) {
    return "{\"time\": " + std::to_string(i * 0.001) + ", \"joystick\": [0, 1]}";
  });
}

std::string Text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  return buffer.str();
}

void PlainParse(benchmark::State& state, const std::filesystem::path& file) {
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(Text(file), nullptr, true, true));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

void SceneReadPlain(benchmark::State& state) { PlainParse(state, SceneFile(static_cast<int>(state.range(0)))); }

void SceneRead(benchmark::State& state) {
  const std::filesystem::path file = SceneFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Platform::SceneBuilder::ParseFile(file));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

void InputReadPlain(benchmark::State& state) { PlainParse(state, InputFile(static_cast<int>(state.range(0)))); }

// The whole load of an input script: the reader and the events made from it.
void InputLoad(benchmark::State& state) {
  const std::filesystem::path file = InputFile(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Platform::ScriptedInput::LoadFile(file));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}

}  // namespace

BENCHMARK(SceneReadPlain)->ArgName("objects")->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(SceneRead)->ArgName("objects")->Arg(50'000)->Arg(200'000)->Unit(benchmark::kMillisecond);
BENCHMARK(InputReadPlain)->ArgName("events")->Arg(250'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(InputLoad)->ArgName("events")->Arg(250'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
