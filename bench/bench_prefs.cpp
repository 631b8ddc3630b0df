// What saving costs: a frame's commit of the preference store on disk (one
// key, and the ten a busy frame writes), beside a transaction of its own per
// key (how every set was written before frames were committed whole) and the
// naive durable save, the whole save rewritten as JSON with fsync.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kKeys = 50;  // about what the bakery stores after a few minutes

std::filesystem::path FreshFolder(const char* name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

std::unique_ptr<Platform::PreferenceStore> FilledStore(const std::filesystem::path& folder) {
  auto store = Platform::PreferenceStore::Open(folder / "prefs.sqlite3");
  for (int i = 0; i < kKeys; ++i) store->SetInt("Key" + std::to_string(i), i);
  store->Commit();
  return store;
}

// Frames that write `range(0)` keys each, committed at the frame's end.
void FrameCommit(benchmark::State& state) {
  const auto store = FilledStore(FreshFolder("loafline-bench-frame"));
  const auto keys = static_cast<int>(state.range(0));
  int value = 0;
  for (auto _ : state) {
    for (int k = 0; k < keys; ++k) store->SetInt("Key" + std::to_string(k), ++value);
    benchmark::DoNotOptimize(store->Commit());
  }
}

// One key in a transaction of its own, as the store wrote every set before.
void TransactionPerKey(benchmark::State& state) {
  const std::filesystem::path folder = FreshFolder("loafline-bench-per-key");
  FilledStore(folder).reset();
  sqlite3* db = nullptr;
  sqlite3_open((folder / "prefs.sqlite3").c_str(), &db);
  sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs (key, type, value) VALUES (?1, 0, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                     -1, &upsert, nullptr);
  int value = 0;
  for (auto _ : state) {
    sqlite3_bind_text(upsert, 1, "Key0", -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, ++value);
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

// The whole save as a JSON file, flushed to the disk and renamed into place.
void JsonRewriteWithFsync(benchmark::State& state) {
  const std::filesystem::path folder = FreshFolder("loafline-bench-json");
  nlohmann::json save = nlohmann::json::object();
  for (int i = 0; i < kKeys; ++i) save["Key" + std::to_string(i)] = i;
  const std::string file = (folder / "prefs.json").string();
  const std::string temporary = file + ".tmp";
  int value = 0;
  for (auto _ : state) {
    save["Key0"] = ++value;
    const std::string text = save.dump();
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, text.data(), text.size()));
    ::fsync(fd);
    ::close(fd);
    std::rename(temporary.c_str(), file.c_str());
  }
}

}  // namespace

BENCHMARK(FrameCommit)->ArgName("keys")->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransactionPerKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(JsonRewriteWithFsync)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
