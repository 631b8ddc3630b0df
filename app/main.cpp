// loafline: the game in a window, or headless for tests, automation and balancing.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessRunner.h"
#include "app/Session.h"
#include "app/WindowRunner.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/LoadError.h"

namespace {

constexpr double kHeadlessSeconds = 10.0;  // a headless run without --seconds or --frames
constexpr double kDemoSeconds = 40.0;

bool HasDisplay() {
#ifdef LOAFLINE_HAS_WINDOW
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
#else
  return false;
#endif
}

int Run(const App::Options& options) {
  App::Options effective = options;
  const bool window = !options.headless && HasDisplay();
  if (!window && !options.headless) {
    if (options.screenshot) throw App::UsageError("--screenshot needs a display");
    std::printf("No display: running the headless demo.\n");
    effective.demo = true;
    effective.headless = true;
  }
  if (effective.demo && !effective.input && !effective.scene) {
    const std::filesystem::path demoInput = App::DefaultScene().parent_path() / "slice-demo-input.json";
    if (std::filesystem::exists(demoInput)) effective.input = demoInput;
  }
  App::Session session(effective);
#ifdef LOAFLINE_HAS_WINDOW
  if (window) return App::RunWindow(session);
#endif
  Platform::Log::SetQuiet(effective.demo);
  return App::RunHeadless(session, effective.demo ? kDemoSeconds : kHeadlessSeconds, effective.demo ? 1.0 : 0.0);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const App::Options options = App::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::fputs(App::UsageText().c_str(), stdout);
      return 0;
    }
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
