#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "platform/core/World.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PreferenceStore.h"

namespace App::Autoplay {
class PlayLog;
}

namespace App {

// One run of the game: the data folder and its preference store, the world,
// the input source and the scene, set up from the command line.
class Session {
 public:
  // Locks the data folder against a second copy of the game
  // (Platform::DataFolderBusyError), opens the store, sets the --prefs
  // values, creates the world with the
  // seed and the --input script (or the --replay recording over it), loads
  // the scene and, with --record, puts the input recorder into it. Throws
  // UsageError for bad flag files and a missing recording,
  // Platform::LoadError for a broken scene and Platform::PreferenceStoreError
  // for a store that cannot be opened. With --autoplay the autoplay player
  // is the world's input.
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Platform::World& world() { return *_world; }
  Platform::PreferenceStore& prefs() { return *_prefs; }
  const Options& options() const { return _options; }
  // The data folder the store lives in.
  const std::filesystem::path& dataFolder() const { return _dataFolder; }

  // Frames to run: --frames, --seconds × fps, the frames of a --replay
  // recording, or the fallback in seconds.
  std::int64_t FrameBudget(double fallbackSeconds) const;
  // Writes --dump-state when it was given: the world's state report, with
  // the sections of extra (what the front end adds, like the overlay's
  // layout) beside its own.
  void WriteDumpIfAsked(const nlohmann::json& extra = nlohmann::json::object()) const;
  // After every frame: the --report rows and the autoplay's step lines.
  void AfterFrame();
  // At the end of the run: the report's last row and the autoplay's summary; once.
  void Finish();
  // Whether the stored tutorial step is its last one, where it stays for good.
  bool TutorialFinished() const;
  // Ends the run: the world goes, then the store commits and checkpoints
  // what is left. Returns the failure in one line, or empty text when all
  // progress is saved. The destructor closes quietly when this was not called.
  std::string Close();
  // The anti-aliasing asked for: --msaa, else the stored "Smooth edges"
  // choice (a stored value that is no choice is logged and left out), else
  // none, and the front end takes its renderer's default.
  std::optional<int> ChosenAntiAliasing() const;

 private:
  Options _options;
  std::filesystem::path _dataFolder;
  std::unique_ptr<Platform::DataFolderLock> _lock;  // held for the run
  std::unique_ptr<Platform::PreferenceStore> _prefs;
  std::unique_ptr<Platform::World> _world;
  std::unique_ptr<Autoplay::PlayLog> _log;  // with --report or --autoplay
  std::optional<std::int64_t> _replayFrames;  // the last frame of the --replay recording
};

// The scene played when none is named.
// A file of assets/scenes, found from the working folder or the source tree.
std::filesystem::path SceneFile(const std::string& file);
// The game's scene: what loafline opens without --scene.
std::filesystem::path DefaultScene();

}  // namespace App
