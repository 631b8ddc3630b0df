#pragma once

#include <memory>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace App {

// One run of the game: the data folder and its preference store, the world,
// the input source and the scene, set up from the command line.
class Session {
 public:
  // Opens the store, sets the --prefs values, creates the world with the
  // seed and the --input script, and loads the scene. Throws UsageError for
  // bad flag files, Platform::LoadError for a broken scene and
  // Platform::PreferenceStoreError for a store that cannot be opened.
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Platform::World& world() { return *_world; }
  Platform::PreferenceStore& prefs() { return *_prefs; }
  const Options& options() const { return _options; }

  // Frames to run: --frames, --seconds × fps, or the fallback in seconds.
  std::int64_t FrameBudget(double fallbackSeconds) const;
  // Writes --dump-state when it was given: the world's state report, with
  // the sections of extra (what the front end adds, like the overlay's
  // layout) beside its own.
  void WriteDumpIfAsked(const nlohmann::json& extra = nlohmann::json::object()) const;

 private:
  Options _options;
  std::unique_ptr<Platform::PreferenceStore> _prefs;
  std::unique_ptr<Platform::World> _world;
};

// The scene played when none is named.
std::filesystem::path DefaultScene();

}  // namespace App
