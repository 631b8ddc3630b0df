#include "app/HeadlessRunner.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/ProgressLine.h"
#include "app/Session.h"
#include "platform/core/StateReport.h"

namespace App {

namespace {
constexpr double kProgressInterval = 1.0;  // [s] of game time between looks at the state
}

HeadlessRun RunHeadless(Session& session, double fallbackSeconds, bool progress) {
  const auto start = std::chrono::steady_clock::now();
  Platform::World& world = session.world();
  const double frameSeconds = 1.0 / session.options().fps;
  const std::int64_t frames = session.FrameBudget(fallbackSeconds);
  double nextLook = kProgressInterval;
  std::string lastWords;
  std::int64_t ran = 0;
  while (ran < frames && !world.QuitRequested()) {
    world.Step(frameSeconds);
    ++ran;
    session.AfterFrame();
    if (!progress || world.GetTime().time() + 1e-9 < nextLook) continue;
    nextLook += kProgressInterval;
    const nlohmann::json state = Platform::StateReport::Build(world);
    const std::string words = ProgressWords(state);
    if (words == lastWords) continue;
    lastWords = words;
    std::printf("%s\n", ProgressLine(state).c_str());
    std::fflush(stdout);
  }
  session.Finish();
  session.WriteDumpIfAsked();
  return {ran, world.GetTime().time(),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          progress ? ProgressWords(Platform::StateReport::Build(world)) : std::string()};
}

}  // namespace App
