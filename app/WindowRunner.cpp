#include "app/WindowRunner.h"

#ifdef LOAFLINE_HAS_WINDOW

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/Session.h"
#include "app/Version.h"
#include "game/camera/CameraScript.h"
#include "game/player/CharacterMechanics.h"
#include "platform/backend/openal/OpenALAudio.h"
#include "platform/backend/window/GameWindow.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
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

// The cameras centre their views on what the screen interface leaves free. It
// changes as lines come and go: the view glides there over about a quarter
// second, so nothing jumps; what they keep in sight keeps to the free part as
// it is now. Update tells whether that changed.
class ViewCentring {
 public:
  bool Update(Platform::World& world, const Platform::ScreenRect& free, double seconds) {
    const float share = _started ? static_cast<float>(1.0 - std::exp(-seconds / kSettleSeconds)) : 1.0f;
    const bool changed = !_started || free.min != _free.min || free.max != _free.max;
    _started = true;
    _free = free;
    _framed = {glm::mix(_framed.min, free.min, share), glm::mix(_framed.max, free.max, share)};
    for (Platform::Camera* camera : world.FindObjectsOfType<Platform::Camera>()) {
      camera->framedArea = _framed;
      camera->freeArea = free;
    }
    return changed;
  }

 private:
  static constexpr double kSettleSeconds = 0.25;
  Platform::ScreenRect _framed{Platform::Vector2(0.0f), Platform::Vector2(1.0f)};
  Platform::ScreenRect _free{Platform::Vector2(0.0f), Platform::Vector2(1.0f)};
  bool _started = false;
};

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
  std::optional<LentToWorld> lent;
  // What the window gives each world it runs (a new game makes a new one),
  // before its first frame, so the settings panel shows what is drawn.
  const auto join = [&] {
    Platform::World& world = session.world();
    lent.emplace(window, world, windowInput);
    world.antiAliasing =
        session.ChosenAntiAliasing().value_or(Platform::GameWindow::DefaultAntiAliasing(window.rendererName()));
  };
  join();
  Platform::OpenALAudio audio;

  // A screenshot shows frame N of a steady 1/fps clock, so the same command
  // gives the same picture. A recording runs on it too: frames keep no
  // lengths, so frame N of the recording is at the same game time when it is
  // replayed headless (vsync paces the steady frames to the display). Play
  // runs on the real frame time.
  const bool steadyClock = options.screenshot.has_value() || options.record.has_value();
  const double steadyFrameSeconds = 1.0 / options.fps;
  FrameFigures figures;
  ViewCentring centring;
  bool closed = false;
  if (options.fastForward) {
    // Laid out once first, so the view is framed for this window while it plays undrawn.
    Platform::World& world = session.world();
    world.screenSize = window.ScreenSize();
    window.Render(world);
    centring.Update(world, window.FreeShare(), 0.0);
    const auto frames = static_cast<std::int64_t>(std::llround(*options.fastForward * options.fps));
    for (std::int64_t frame = 0; frame < frames && !closed && !world.QuitRequested(); ++frame) {
      closed = window.PollEvents().quitRequested;
      world.Step(steadyFrameSeconds);
      session.AfterFrame();
    }
  }
  Clock::time_point last = Clock::now();
  for (std::int64_t frame = 1; !closed && !session.world().QuitRequested(); ++frame) {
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
    if (centring.Update(world, window.FreeShare(), steadyClock ? steadyFrameSeconds : elapsed)) {
      // A line came or went after the camera moved this step: the frame shown
      // keeps the player (and a glide's target) inside what is free now.
      if (GAME::Camera::CameraScript* camera = world.FindObjectOfType<GAME::Camera::CameraScript>()) {
        camera->KeepInSight();
        window.Render(world);
      }
    }
    const bool lastFrame = options.frames && frame >= *options.frames;
    if (lastFrame && options.screenshot) window.SaveScreenshot(*options.screenshot);
    window.Present();
    const Clock::time_point done = Clock::now();
    if (frame == 1) figures.firstFrameMilliseconds = std::chrono::duration<double, std::milli>(done - processStart).count();
    figures.milliseconds.push_back(std::chrono::duration<double, std::milli>(done - start).count());
    figures.drawCalls.push_back(window.Stats().drawCalls);
    figures.triangles.push_back(window.Stats().triangles);

    if (lastFrame || world.QuitRequested() || (options.seconds && world.GetTime().time() + 1e-9 >= *options.seconds)) break;
    if (world.NewGameRequested()) {  // world is gone after this
      lent.reset();
      session.StartOver();
      join();
    }
    // Without vsync the frame rate the game asks for keeps the loop from spinning.
    if (!window.vsync() && !steadyClock && session.world().targetFrameRate > 0) {
      std::this_thread::sleep_until(start + std::chrono::duration<double>(1.0 / session.world().targetFrameRate));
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
