#include "app/WindowRunner.h"

#ifdef LOAFLINE_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <optional>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Session.h"
#include "app/Version.h"
#include "game/player/CharacterMechanics.h"
#include "platform/backend/openal/OpenALAudio.h"
#include "platform/backend/window/GameWindow.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/services/Haptics.h"

namespace App {

namespace {

using Clock = std::chrono::steady_clock;

static_assert(kMinimumWindowSide == Platform::WindowOptions::kMinimumSide, "--size allows what the window allows");

constexpr std::size_t kWarmUpFrames = 10;  // start-up frames left out of the frame-time figures

// The value at share (0 … 1) of the sorted values.
template <class T>
T Percentile(const std::vector<T>& sorted, double share) {
  const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// Prints the median and the 99th percentile of the frame times [ms] and the
// median and most of the draw calls a frame, one of each per frame.
void PrintFrameTimes(std::vector<double> milliseconds, std::vector<int> drawCalls) {
  if (milliseconds.size() <= kWarmUpFrames) return;
  milliseconds.erase(milliseconds.begin(), milliseconds.begin() + kWarmUpFrames);
  drawCalls.erase(drawCalls.begin(), drawCalls.begin() + kWarmUpFrames);
  std::sort(milliseconds.begin(), milliseconds.end());
  std::sort(drawCalls.begin(), drawCalls.end());
  std::printf("frame time: median %.2f ms, 99th percentile %.2f ms over %zu frames; draw calls: median %d, most %d\n",
              Percentile(milliseconds, 0.5), Percentile(milliseconds, 0.99), milliseconds.size(),
              Percentile(drawCalls, 0.5), drawCalls.back());
  std::fflush(stdout);
}

// What the window lends the world (its input, unless a script or the
// autoplay player steers alone, and its rumble), taken back when this goes,
// so the world never calls into a closed window.
class LentToWorld {
 public:
  LentToWorld(Platform::GameWindow& window, Platform::World& world, bool input) : _world(world), _input(input) {
    if (_input) _world.GetInput().SetSource(window.CreateInputSource());
    _world.GetHaptics().SetOutput(window.HapticsOutput());
  }
  ~LentToWorld() {
    if (_input) _world.GetInput().SetSource(nullptr);
    _world.GetHaptics().SetOutput(nullptr);
  }
  LentToWorld(const LentToWorld&) = delete;
  LentToWorld& operator=(const LentToWorld&) = delete;

 private:
  Platform::World& _world;
  bool _input;
};

}  // namespace

int RunWindow(Session& session) {
  const Options& options = session.options();
  Platform::GameWindow window({.title = std::string("Loafline ") + VersionText(),
                               .width = options.width,
                               .height = options.height,
                               .vsync = true,
                               .defaultViewYaw = -GAME::Player::CharacterMechanics::JOYSTICK_CAMERA_ANGLE});

  // A script or the autoplay player steers alone: the keyboard does not fight it.
  const bool windowInput = !options.input && !options.autoplay;
  std::optional<LentToWorld> lent(std::in_place, window, session.world(), windowInput);
  Platform::OpenALAudio audio;

  // A screenshot shows frame N of a steady 1/fps clock, so the same command
  // gives the same picture. A recording runs on it too: frames keep no
  // lengths, so frame N of the recording is at the same game time when it is
  // replayed headless (vsync paces the steady frames to the display). Play
  // runs on the real frame time.
  const bool steadyClock = options.screenshot.has_value() || options.record.has_value();
  const double steadyFrameSeconds = 1.0 / options.fps;
  std::vector<double> frameMilliseconds;
  std::vector<int> frameDrawCalls;
  Clock::time_point last = Clock::now();
  for (std::int64_t frame = 1;; ++frame) {
    const Clock::time_point start = Clock::now();
    Platform::World& world = session.world();
    const Platform::WindowEvents events = window.PollEvents();
    if (events.quitRequested) break;
    if (events.focusLost) session.prefs().Checkpoint();

    const double elapsed = std::chrono::duration<double>(start - last).count();
    last = start;
    world.screenSize = window.ScreenSize();
    world.Step(steadyClock ? steadyFrameSeconds : elapsed);
    session.AfterFrame();
    audio.Update(world);
    window.Render(world);
    const bool lastFrame = options.frames && frame >= *options.frames;
    if (lastFrame && options.screenshot) window.SaveScreenshot(*options.screenshot);
    window.Present();
    const Clock::time_point done = Clock::now();
    frameMilliseconds.push_back(std::chrono::duration<double, std::milli>(done - start).count());
    frameDrawCalls.push_back(window.DrawCalls());

    if (lastFrame || world.QuitRequested() || (options.seconds && world.GetTime().time() + 1e-9 >= *options.seconds)) break;
    if (world.NewGameRequested()) {  // world is gone after this
      lent.reset();
      session.StartOver();
      lent.emplace(window, session.world(), windowInput);
    }
    // Without vsync the frame rate the game asks for keeps the loop from spinning.
    if (!window.vsync() && !steadyClock && session.world().targetFrameRate > 0) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / session.world().targetFrameRate));
    }
  }
  session.Finish();
  PrintFrameTimes(std::move(frameMilliseconds), std::move(frameDrawCalls));
  session.WriteDumpIfAsked({{"overlay", window.LayoutReport()}});
  return 0;
}

}  // namespace App

#endif  // LOAFLINE_HAS_WINDOW
