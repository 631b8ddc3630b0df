#include "app/WindowRunner.h"

#ifdef LOAFLINE_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "app/Session.h"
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

// Close to the process's start: taken while the program's statics are made, before main.
const Clock::time_point processStart = Clock::now();

// The value at share (0 … 1) of the sorted values.
template <class T>
T Percentile(const std::vector<T>& sorted, double share) {
  const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(index, sorted.size() - 1)];
}

// What the window sent to the GL each frame, and how long the frame took.
struct FrameFigures {
  std::vector<double> milliseconds;
  std::vector<int> drawCalls;
  std::vector<std::int64_t> triangles;
  double firstFrameMilliseconds = 0.0;  // from the process's start to the first frame shown
};

// Prints the median and the 99th percentile of the frame times [ms], the
// median and most of the draw calls and triangles a frame, and how long the
// first frame took to show.
void PrintFrameTimes(FrameFigures figures) {
  if (figures.milliseconds.size() <= kWarmUpFrames) return;
  figures.milliseconds.erase(figures.milliseconds.begin(), figures.milliseconds.begin() + kWarmUpFrames);
  figures.drawCalls.erase(figures.drawCalls.begin(), figures.drawCalls.begin() + kWarmUpFrames);
  figures.triangles.erase(figures.triangles.begin(), figures.triangles.begin() + kWarmUpFrames);
  std::sort(figures.milliseconds.begin(), figures.milliseconds.end());
  std::sort(figures.drawCalls.begin(), figures.drawCalls.end());
  std::sort(figures.triangles.begin(), figures.triangles.end());
  std::printf("frame time: median %.2f ms, 99th percentile %.2f ms over %zu frames; draw calls: median %d, most %d; "
              "triangles: median %lld, most %lld; first frame %.0f ms after start\n",
              Percentile(figures.milliseconds, 0.5), Percentile(figures.milliseconds, 0.99), figures.milliseconds.size(),
              Percentile(figures.drawCalls, 0.5), figures.drawCalls.back(),
              static_cast<long long>(Percentile(figures.triangles, 0.5)),
              static_cast<long long>(figures.triangles.back()), figures.firstFrameMilliseconds);
  std::fflush(stdout);
}

// Removes what the window lent the world, so the world never calls into a closed window.
struct LentToWorld {
  Platform::World& world;
  bool input = false;
  ~LentToWorld() {
    if (input) world.GetInput().SetSource(nullptr);
    world.GetHaptics().SetOutput(nullptr);
  }
};

}  // namespace

int RunWindow(Session& session) {
  const Options& options = session.options();
  Platform::World& world = session.world();
  Platform::GameWindow window({.title = "Loafline",
                               .width = options.width,
                               .height = options.height,
                               .vsync = true,
                               .defaultViewYaw = -GAME::Player::CharacterMechanics::JOYSTICK_CAMERA_ANGLE});

  LentToWorld lent{world};
  // A script or the autoplay player steers alone: the keyboard does not fight it.
  if (!options.input && !options.autoplay) {
    world.GetInput().SetSource(window.CreateInputSource());
    lent.input = true;
  }
  world.GetHaptics().SetOutput(window.HapticsOutput());
  // Before the first frame, so the settings panel shows what is drawn.
  world.antiAliasing = session.ChosenAntiAliasing().value_or(Platform::GameWindow::DefaultAntiAliasing(window.rendererName()));
  Platform::OpenALAudio audio;

  // A screenshot shows frame N of a steady 1/fps clock, so the same command
  // gives the same picture. A recording runs on it too: frames keep no
  // lengths, so frame N of the recording is at the same game time when it is
  // replayed headless (vsync paces the steady frames to the display). Play
  // runs on the real frame time.
  const bool steadyClock = options.screenshot.has_value() || options.record.has_value();
  const double steadyFrameSeconds = 1.0 / options.fps;
  FrameFigures figures;
  Clock::time_point last = Clock::now();
  for (std::int64_t frame = 1;; ++frame) {
    const Clock::time_point start = Clock::now();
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
    if (frame == 1) figures.firstFrameMilliseconds = std::chrono::duration<double, std::milli>(done - processStart).count();
    figures.milliseconds.push_back(std::chrono::duration<double, std::milli>(done - start).count());
    figures.drawCalls.push_back(window.Stats().drawCalls);
    figures.triangles.push_back(window.Stats().triangles);

    if (lastFrame || world.QuitRequested() || (options.seconds && world.GetTime().time() + 1e-9 >= *options.seconds)) break;
    // Without vsync the frame rate the game asks for keeps the loop from spinning.
    if (!window.vsync() && !steadyClock && world.targetFrameRate > 0) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / world.targetFrameRate));
    }
  }
  session.Finish();
  PrintFrameTimes(std::move(figures));
  // The last frame's figures: what a test can hold a budget to.
  const nlohmann::json render = {{"triangles", window.Stats().triangles},
                                 {"drawCalls", window.Stats().drawCalls},
                                 {"antiAliasing", window.AntiAliasing()},
                                 {"renderer", window.rendererName()}};
  session.WriteDumpIfAsked({{"overlay", window.LayoutReport()}, {"render", render}});
  return 0;
}

}  // namespace App

#endif  // LOAFLINE_HAS_WINDOW
