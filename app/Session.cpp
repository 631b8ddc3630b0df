#include "app/Session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "app/AssetFolder.h"
#include "app/PrefsFile.h"
#include "app/ReplayInputSource.h"
#include "app/SaveProblemLine.h"
#include "app/autoplay/Autoplayer.h"
#include "app/autoplay/PlayLog.h"
#include "platform/core/Log.h"
#include "game/player/CharacterMechanics.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "game/ui/SettingsUI.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "lumora/basic/FileSystemIO.h"
#include "lumora/creative_tracker/CreativeTracker.h"
#include "lumora/creative_tracker/InputJoystickAdapter.h"
#include "platform/core/StateReport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataFiles.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/StoreBackups.h"
#include "platform/scene/LoadError.h"
#include "platform/services/EventLog.h"

namespace App {

namespace {

using Lumora::CreativeTracker::CreativeTracker;

constexpr const char* kSavesFolder = "Saves";  // the files of the library's file storage

// The recording of --replay, read from the world's data folder.
std::shared_ptr<const Lumora::CreativeTracker::InputEventPoints> ReadReplay(const std::string& name) {
  const std::string file = CreativeTracker::FileNameFor(name, kRecordingRevision);
  const std::string path =
      Lumora::Basic::FileSystemIO::GetBasePath(Lumora::Basic::FileSystemIO::SaveFolder::CreativeTracker) + "/" + file;
  auto points = CreativeTracker::ReadRecording(file);
  if (!points || points->empty()) {
    throw UsageError("--replay: no recording \"" + name + "\" (" + path + " is missing, empty or unreadable)");
  }
  // The recorder writes one record a frame from the first frame on, so the
  // frames to play can be no more than the records: a last frame beyond them
  // is damage, which would otherwise be played for billions of frames.
  const std::int64_t lastFrame = points->rbegin()->first;
  if (lastFrame < 0 || static_cast<std::uint64_t>(lastFrame) > points->size()) {
    throw UsageError("--replay: " + path + " is damaged: its last frame is " + std::to_string(lastFrame) +
                     ", but it holds " + std::to_string(points->size()) + " frames");
  }
  return std::make_shared<const Lumora::CreativeTracker::InputEventPoints>(std::move(*points));
}

// The input recorder of --record: it lives across scene loads and writes the
// recording every 10 s of game time and when the session ends.
void AddRecorder(Platform::World& world, const std::string& name) {
  Platform::GameObject& object = world.CreateGameObject("InputRecorder");
  world.DontDestroyOnLoad(object);
  auto& joystick = object.AddComponent<Lumora::CreativeTracker::InputJoystickAdapter>();
  auto& tracker = object.AddComponent<CreativeTracker>();
  tracker.joystick = Platform::Ref<Lumora::CreativeTracker::CreativeJoystickAdapter>(&joystick);
  tracker.filename = name;
  tracker.revision = kRecordingRevision;
  tracker.write = true;
}

}  // namespace

std::filesystem::path DefaultScene() { return AssetFolder::Scene("bakery.json"); }

Session::Session(const Options& options)
    : _options(options), _dataFolder(options.dataDir ? *options.dataDir : Platform::DataFolder::Default()) {
  Platform::DataFolder::Ensure(_dataFolder);
  _lock = std::make_unique<Platform::DataFolderLock>(_dataFolder);
  // No link leads the saves out of the folder, and a killed run's half-written files go.
  Platform::DataFiles(_dataFolder).Tidy(kSavesFolder);
  _logFile = std::make_unique<Platform::LogFile>(_dataFolder / Platform::DataFolder::kLogFile);
  std::filesystem::path previousSave;
  if (options.newGame) {
    try {
      previousSave = KeepSaveAside();
    } catch (const std::filesystem::filesystem_error& error) {
      throw Platform::PreferenceStoreError(StoreFile().string() + ": cannot be kept aside for a new game: " +
                                           error.code().message());
    }
    std::printf("%s\n", previousSave.empty() ? "New game: there was no save to keep."
                                             : ("New game: the previous save is kept as " + previousSave.string()).c_str());
  }
  _prefs = Platform::PreferenceStore::OpenOrRecover(StoreFile());
  if (options.prefs) ApplyPrefsFile(*options.prefs, *_prefs);
  StartWorld(previousSave, true);
}

std::filesystem::path Session::StoreFile() const { return _dataFolder / Platform::DataFolder::kPrefsFile; }

std::filesystem::path Session::KeepSaveAside() const {
  const std::filesystem::path file = StoreFile();
  std::error_code error;
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, error))) return {};
  return Platform::StoreBackups::Keep(file);
}

bool Session::StartOver() {
  // The old game's last moves go into the backup; a store that cannot take
  // them is kept as far as it got.
  if (const std::string failure = Close(); !failure.empty()) Platform::Log::Error(failure);
  std::filesystem::path backup;
  try {
    backup = KeepSaveAside();
    Platform::Log::Info("New game: the previous save is kept as " + backup.string());
  } catch (const std::filesystem::filesystem_error& error) {
    Platform::Log::Error(StoreFile().string() + ": cannot be kept aside for a new game (" + error.code().message() +
                         "); the game goes on as it was");
  }
  _prefs = Platform::PreferenceStore::OpenOrRecover(StoreFile());
  StartWorld(backup, false);
  return !backup.empty();
}

void Session::StartWorld(const std::filesystem::path& previousSave, bool firstGame) {
  std::unique_ptr<Platform::ScriptedInput> script;
  if (_options.input && firstGame) {
    try {
      script = Platform::ScriptedInput::LoadFile(*_options.input);
    } catch (const Platform::LoadError& error) {
      throw UsageError(std::string("--input: ") + error.what());
    }
  }
  Platform::WorldOptions worldOptions;
  worldOptions.seed = _options.seed;
  worldOptions.prefs = _prefs.get();
  worldOptions.dataFolder = _dataFolder;
  worldOptions.previousSave = previousSave;
  // A headless frame is as long as asked, so that the game time adds up to
  // what was asked for even at 1 or 2 frames per second.
  if (_options.headless) worldOptions.maximumDeltaTime = std::max(worldOptions.maximumDeltaTime, 1.0 / _options.fps);
  _world = std::make_unique<Platform::World>(worldOptions);
  if (_options.events) {
    // Opened before the scene loads, so that what the load says is in it too.
    // A new game goes on in the same file, its frames counted from 0 again.
    try {
      _world->GetEvents().Open(*_options.events, firstGame ? Platform::EventLog::Start::Fresh
                                                           : Platform::EventLog::Start::Append);
    } catch (const std::runtime_error& error) {
      throw UsageError(std::string("--events: ") + error.what());
    }
  }
  if (_options.replay && firstGame) {
    auto recording = ReadReplay(*_options.replay);
    _replayFrames = recording->rbegin()->first;
    _world->GetInput().SetSource(std::make_unique<ReplayInputSource>(std::move(recording), std::move(script), *_world));
  } else if (script) {
    _world->GetInput().SetSource(std::move(script));
  }
  if (const auto samples = ChosenAntiAliasing()) _world->antiAliasing = *samples;
  _world->LoadScene(_options.scene ? *_options.scene : DefaultScene());
  if (_options.record) AddRecorder(*_world, *_options.record);
  SaveProblemLine::AddTo(*_world);
  if (_options.autoplay) {
    // A scene without a camera is seen along the window's default view.
    _world->GetInput().SetSource(
        std::make_unique<Autoplay::Autoplayer>(*_world, -GAME::Player::CharacterMechanics::JOYSTICK_CAMERA_ANGLE,
                                               _options.autoplayStyle, _options.seed));
  }
  if (_options.report || _options.autoplay) {
    try {
      _log = std::make_unique<Autoplay::PlayLog>(*_world, _options.report, _options.autoplay ? stdout : nullptr);
    } catch (const std::runtime_error& error) {
      throw UsageError(std::string("--report: ") + error.what());
    }
  }
  // The start (the --prefs values, what the scene's objects set as they woke) is one move too.
  _prefs->Commit();
}

Session::~Session() { Close(); }

std::string Session::Close() {
  _log.reset();
  _world.reset();
  if (!_prefs) return {};
  std::string failure = _prefs->Close();
  _prefs.reset();
  return failure;
}

std::int64_t Session::FrameBudget(double fallbackSeconds) const {
  // --frames wins, then the replay's length unless --seconds was given, then --seconds, then the
  // fallback. A replay of 600 frames with --seconds 5 at 60 fps runs 300 frames.
  if (_options.frames) return *_options.frames;
  if (_replayFrames && !_options.seconds) return *_replayFrames;
  const double seconds = _options.seconds ? *_options.seconds : fallbackSeconds;
  // Rounded, not cut off: 0.29 s at 100 fps comes out just under 29 in floating point, and a plain
  // cast would give 28.
  return static_cast<std::int64_t>(std::llround(seconds * _options.fps));
}

void Session::AfterFrame() {
  if (_log) _log->AfterFrame();
}

void Session::Finish() {
  if (_log) _log->Finish();
}

bool Session::TutorialFinished() const {
  const std::string& key = GAME::Tutorial::TutorialManager::CURRENT_STEP_KEY;
  constexpr int kLastStep = static_cast<int>(GAME::Tutorial::TutorialStepName::BuyRMCake);
  // Reads the stored step, so it is already true at the start when the data folder comes from a
  // finished game; RunHeadless checks for that before its loop. A missing key counts as
  // unfinished.
  return _prefs->HasKey(key) && _prefs->GetInt(key) >= kLastStep;
}

std::optional<int> Session::ChosenAntiAliasing() const {
  if (_options.msaa) return _options.msaa;
  const std::string& key = GAME::UI::SettingsUI::ANTI_ALIASING_KEY;
  if (!_prefs->HasKey(key)) return std::nullopt;
  const int stored = _prefs->GetInt(key, -1);
  if (IsAntiAliasingChoice(stored)) return stored;
  Platform::Log::Warning("The stored \"" + key + "\" is not 0, 2 or 4 samples: the renderer's default is used");
  return std::nullopt;
}

void Session::WriteDumpIfAsked(const nlohmann::json& extra) const {
  if (!_options.dumpState) return;
  nlohmann::json state = Platform::StateReport::Build(*_world);
  // An extra entry replaces a report entry of the same name.
  for (const auto& [key, value] : extra.items()) state[key] = value;
  std::ofstream out(*_options.dumpState);
  out << state.dump(2) << '\n';
  // Also catches a file that could not be opened, since the stream then stays in its failed state
  // through the write.
  if (!out) throw std::runtime_error(_options.dumpState->string() + ": cannot write the state dump");
}

}  // namespace App
