// loafline: the game in a window, or headless for tests, automation and balancing.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "app/TemporaryFolder.h"
#include "app/Version.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneBuilder.h"

namespace {

// A variable that is set but empty counts as no display. A build without the window reports none
// whatever the environment says, so Run then always goes headless.
bool HasDisplay() {
#ifdef LOAFLINE_HAS_WINDOW
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#else
  return false;
#endif
}

// The final words follow a colon only when there are some. ownFolder must tell whether the session
// played in the temporary folder, as it decides which folder the player is told about.
void PrintDemoSummary(const App::HeadlessRun& run, const App::Session& session, bool ownFolder) {
  std::printf("Demo %s after %.0f s of play (%lld frames)%s%s\n", run.stopSignal ? "stopped" : "over", run.gameSeconds,
              static_cast<long long>(run.frames), run.finalWords.empty() ? "" : ": ", run.finalWords.c_str());
  if (ownFolder) {
    std::printf("It played in a data folder of its own, removed as it ends; the save in %s was not touched.\n",
                Platform::DataFolder::Default().c_str());
  } else {
    std::printf("Its progress stays in %s.\n", session.dataFolder().c_str());
  }
}

void PrintHeadlessSummary(const App::HeadlessRun& run, const App::Options& options) {
  // Kept in a named string so that the pointer handed to printf stays valid during the call.
  const std::string state = options.dumpState ? "state written to " + options.dumpState->string()
                                              : "no state written (--dump-state FILE writes it)";
  std::printf("Ran %.2f s of game time in %lld frames (%.2f s of wall time); %s\n", run.gameSeconds,
              static_cast<long long>(run.frames), run.wallSeconds, state.c_str());
}

// --check-scene: what the file's components lack, one line each on standard output.
int CheckScene(const std::filesystem::path& file) {
  // The list is filled by BuildFile, and its being empty decides both the closing line and the
  // exit code: 0 for a complete scene, 1 otherwise, so scripts can test the result.
  Platform::SceneBuilder::ProblemLines problems;
  Platform::SceneBuilder::BuildFile(file, problems);
  for (const std::string& line : problems) std::printf("%s\n", line.c_str());
  if (problems.empty()) std::printf("%s: every component has what it needs\n", file.c_str());
  return problems.empty() ? 0 : 1;
}

// Changes go into a copy, so that options still tells what was asked for on the command line; both
// are consulted below.
int Run(const App::Options& options) {
  App::Options effective = options;
  const bool window = !options.headless && HasDisplay();
  if (!window && !options.headless) {
    // A screenshot can't fall back to the headless demo, so it ends here with a usage error,
    // before a session or a folder is made.
    if (options.screenshot) {
#ifdef LOAFLINE_HAS_WINDOW
      throw App::UsageError("--screenshot needs a display: run it under xvfb-run -a (package xvfb)");
#else
      throw App::UsageError("--screenshot needs the window, and this build has none (configure with -DLOAFLINE_WINDOW=ON)");
#endif
    }
    std::printf("No display: running the headless demo (--help lists the flags).\n");
    effective.demo = true;
    effective.headless = true;
  }
  // The demo is the autoplay player's, unless a script walks it.
  if (effective.demo && !effective.input && !effective.replay) effective.autoplay = true;
  // The demo never plays into the player's save: it gets a folder of its own,
  // removed after the session has closed its store.
  std::optional<App::TemporaryFolder> demoFolder;
  // A data folder named by the user is used as it is and kept. demoFolder then stays empty, which
  // also selects the summary's wording.
  if (effective.demo && !effective.dataDir) {
    demoFolder.emplace("loafline-demo");
    effective.dataDir = demoFolder->path();
  }
  // The terminal is for a person: warnings, errors and the summary. Every line
  // goes to the data folder's loafline.log.
  Platform::Log::SetTerminalLevel(options.verbose ? Platform::LogLevel::Info : Platform::LogLevel::Warning);
  // Declared after demoFolder and so destroyed before it: the folder must outlast the session that
  // plays in it.
  App::Session session(effective);
  // The exit code says whether the run's progress reached the disk.
  const auto closed = [&session](int code) {
    // Both the window and the headless path return through here. A failed close turns code 0 into
    // 1, while a code that already reports something else, such as 130, is kept.
    const std::string failure = session.Close();
    if (failure.empty()) return code;
    std::fprintf(stderr, "loafline: %s\n", failure.c_str());
    return code == 0 ? 1 : code;
  };
#ifdef LOAFLINE_HAS_WINDOW
  if (window) return closed(App::RunWindow(session));
#endif
  App::HeadlessPlan plan;
  // Autoplay is tested first because a demo without a script has it switched on above; the demo
  // length is thus left for demos that a script walks.
  plan.fallbackSeconds = effective.autoplay ? App::kAutoplaySeconds
                         : effective.demo   ? App::kDemoSeconds
                                            : App::kHeadlessSeconds;
  plan.progressLines = effective.demo && !effective.autoplay;
  // The autoplay demo shows the tutorial played through; a length asked for is played out.
  plan.untilTutorialDone = effective.demo && effective.autoplay && !options.seconds && !options.frames;
  const App::HeadlessRun run = App::RunHeadless(session, plan);
  if (effective.demo) {
    PrintDemoSummary(run, session, demoFolder.has_value());
  } else {
    PrintHeadlessSummary(run, effective);
  }
  // Follows the shell's convention for signals: stopped by signal 2 gives 130, and a run that
  // wasn't stopped gives 0.
  return closed(run.stopSignal ? 128 + run.stopSignal : 0);
}

}  // namespace

// Exit codes are 2 for a wrong command line or a file that fails to load and 1 for other errors.
// Handlers are tried in order, so the general std::exception has to come last.
int main(int argc, char** argv) {
  try {
    const App::Options options = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    // The requests from here to the scene check are answered without a session. If several are
    // set, the first in this order wins.
    if (options.help) {
      std::fputs(App::UsageText().c_str(), stdout);
      return 0;
    }
    if (options.version) {
      std::printf("loafline %s\n", App::VersionText());
      return 0;
    }
    if (options.listComponents) {
      std::printf("%s\n", Platform::ComponentRegistry::Instance().Schema().dump(2).c_str());
      return 0;
    }
    if (options.checkScene) return CheckScene(*options.checkScene);
    return Run(options);
  } catch (const App::UsageError& error) {
    std::fprintf(stderr, "loafline: %s\n", error.what());
    return 2;
  } catch (const Platform::LoadError& error) {
    std::fprintf(stderr, "loafline: %s\n", error.what());
    return 2;
  } catch (const Platform::PreferenceStoreError& error) {
    std::fprintf(stderr, "loafline: %s (nothing was changed)\n", error.what());
    return 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "loafline: %s\n", error.what());
    return 1;
  }
}
