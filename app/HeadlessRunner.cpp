/*
 * Steps a session's world at a fixed frame time until the frame budget, the game, the tutorial or
 * a signal ends the run. A signal only sets a flag that the loop reads between frames, so the
 * closing steps after the loop run for each of these endings.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>

#include "app/ProgressLine.h"
#include "app/Session.h"
#include "platform/core/StateReport.h"

namespace App {

namespace {

constexpr double kProgressInterval = 1.0;  // [s] of game time between looks at the state

// The handler receives nothing but the signal number, so the flag is global, of the type a handler
// may write.
volatile std::sig_atomic_t stopRequested = 0;  // the signal that asked to stop, or 0

void RequestStop(int signal) { stopRequested = signal; }

// Routes Ctrl+C and SIGTERM to the run's own end while it lives; the
// previous handlers come back after.
class StopSignals {
 public:
  StopSignals() {
    // Clears a signal left from an earlier run, which would end this one before its first frame.
    stopRequested = 0;
    _interrupt = std::signal(SIGINT, RequestStop);
    _terminate = std::signal(SIGTERM, RequestStop);
  }
  ~StopSignals() {
    std::signal(SIGINT, _interrupt);
    std::signal(SIGTERM, _terminate);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  void (*_interrupt)(int);
  void (*_terminate)(int);
};

}  // namespace

HeadlessRun RunHeadless(Session& session, const HeadlessPlan& plan) {
  const StopSignals signals;
  const auto start = std::chrono::steady_clock::now();
  const double frameSeconds = 1.0 / session.options().fps;
  const std::int64_t frames = session.FrameBudget(plan.fallbackSeconds);
  const bool watchTutorial = plan.untilTutorialDone && !session.TutorialFinished();
  double nextLook = kProgressInterval;
  std::string lastWords;
  std::int64_t ran = 0;
  while (ran < frames && !session.world().QuitRequested() && !stopRequested) {
    session.world().Step(frameSeconds);
    ++ran;
    session.AfterFrame();
    if (session.world().NewGameRequested()) {
      session.StartOver();
      nextLook = kProgressInterval;  // the new world's clock starts at 0
    }
    // Fetched anew each frame, after StartOver may have brought a new world.
    const Platform::World& world = session.world();
    if (watchTutorial && session.TutorialFinished()) break;
    // Summed steps of 1/60 can end just below 1.0; the tolerance keeps the look from slipping a
    // frame.
    if (!plan.progressLines || world.GetTime().time() + 1e-9 < nextLook) continue;
    nextLook += kProgressInterval;
    const nlohmann::json state = Platform::StateReport::Build(world);
    const std::string words = ProgressWords(state);
    if (words == lastWords) continue;
    lastWords = words;
    std::printf("%s\n", ProgressLine(state).c_str());
    // Shows the line at once even when output goes to a pipe.
    std::fflush(stdout);
  }
  session.Finish();
  session.WriteDumpIfAsked();
  const Platform::World& world = session.world();
  // ran counts every frame, but the game time covers only the current world, since the last
  // StartOver.
  return {ran, world.GetTime().time(),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
          plan.progressLines ? ProgressWords(Platform::StateReport::Build(world)) : std::string(),
          static_cast<int>(stopRequested)};
}

}  // namespace App
