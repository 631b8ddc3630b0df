#include "app/Session.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/PrefsFile.h"
#include "platform/core/StateReport.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/DataFolder.h"
#include "platform/scene/LoadError.h"

namespace App {

std::filesystem::path DefaultScene() {
  // Next to the binary's source tree when run from a build folder, else the working folder.
  for (const std::filesystem::path& candidate :
       {std::filesystem::path("assets/scenes/slice.json"), std::filesystem::path(LOAFLINE_ASSETS_DIR) / "scenes/slice.json"}) {
    if (std::filesystem::exists(candidate)) return candidate;
  }
  return "assets/scenes/slice.json";
}

Session::Session(const Options& options) : _options(options) {
  const std::filesystem::path folder = options.dataDir ? *options.dataDir : Platform::DataFolder::Default();
  Platform::DataFolder::Ensure(folder);
  _prefs = Platform::PreferenceStore::OpenOrRecover(folder / Platform::DataFolder::kPrefsFile);
  if (options.prefs) ApplyPrefsFile(*options.prefs, *_prefs);

  std::unique_ptr<Platform::ScriptedInput> script;
  if (options.input) {
    try {
      script = Platform::ScriptedInput::LoadFile(*options.input);
    } catch (const Platform::LoadError& error) {
      throw UsageError(std::string("--input: ") + error.what());
    }
  }
  Platform::WorldOptions worldOptions;
  worldOptions.seed = options.seed;
  worldOptions.prefs = _prefs.get();
  // A headless frame is as long as asked, so that the game time adds up to
  // what was asked for even at 1 or 2 frames per second.
  if (options.headless) worldOptions.maximumDeltaTime = std::max(worldOptions.maximumDeltaTime, 1.0 / options.fps);
  _world = std::make_unique<Platform::World>(worldOptions);
  if (script) _world->GetInput().SetSource(std::move(script));
  _world->LoadScene(options.scene ? *options.scene : DefaultScene());
}

Session::~Session() {
  _world.reset();
  if (_prefs) _prefs->Checkpoint();
}

std::int64_t Session::FrameBudget(double fallbackSeconds) const {
  if (_options.frames) return *_options.frames;
  const double seconds = _options.seconds ? *_options.seconds : fallbackSeconds;
  return static_cast<std::int64_t>(std::llround(seconds * _options.fps));
}

void Session::WriteDumpIfAsked() const {
  if (!_options.dumpState) return;
  std::ofstream out(*_options.dumpState);
  out << Platform::StateReport::Build(*_world).dump(2) << '\n';
  if (!out) throw std::runtime_error(_options.dumpState->string() + ": cannot write the state dump");
}

}  // namespace App
