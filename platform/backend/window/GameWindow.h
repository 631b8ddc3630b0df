#pragma once
// The window backend's one public header: no SDL, GL or ImGui types, so the
// app can include it in either build.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/backend/window/DrawStats.h"
#include "platform/input/InputSource.h"
#include "platform/math/Math.h"
#include "platform/services/Haptics.h"

namespace Platform {

class World;

struct WindowOptions {
  // Smaller windows cannot show the screen interface readably; the window
  // refuses to shrink below this on either side.
  static constexpr int kMinimumSide = 320;  // [window points]

  std::string title = "Loafline";
  int width = 1280;   // [window points, ≥ kMinimumSide]
  int height = 720;   // [window points, ≥ kMinimumSide]
  bool vsync = true;
  // The compass heading [degrees] a scene without a camera is seen along.
  float defaultViewYaw = 0.0f;
};

// What happened to the window since the last PollEvents.
struct WindowEvents {
  bool quitRequested = false;  // closed, Ctrl+Q, or asked to by the system
  bool focusLost = false;
};

// A resizable SDL2 window with an OpenGL 3.3 core context that draws a
// world: its meshes, blob shadows, and the screen overlay (labels, images,
// buttons, toggles, sliders, the on-screen joystick). F11 toggles
// fullscreen; closing the window and Ctrl+Q ask to quit. One per process.
class GameWindow {
 public:
  // Throws std::runtime_error naming what failed (no display, no GL 3.3).
  explicit GameWindow(const WindowOptions& options);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Handles the window's pending events; key, pointer and gamepad events
  // wait for the input source's next Poll.
  WindowEvents PollEvents();
  // A source that feeds the world's input from this window's keyboard, mouse,
  // touch and gamepad. It must not be polled after the window is gone.
  std::unique_ptr<InputSource> CreateInputSource();
  // Rumbles the gamepad, if one is open; valid while the window lives.
  Haptics::Output HapticsOutput();

  // [px] the window's size in screen points, as the overlay lays it out.
  Vector2 ScreenSize() const;
  // Draws the world into the back buffer, its scene with the world's
  // antiAliasing (as far as the driver offers it).
  void Render(const World& world);
  // What the last Render sent to the GL: the scene's and the overlay's.
  DrawStats Stats() const;
  // The samples a pixel the last Render smoothed the scene with (0: none).
  int AntiAliasing() const;
  // The GL renderer's name, as the driver gives it.
  const std::string& rendererName() const;
  // The anti-aliasing to draw with on that GL renderer when the player chose
  // none: off on a software renderer (the name says llvmpipe, softpipe or
  // swrast), where every sample costs the CPU; 4 samples a pixel otherwise.
  static int DefaultAntiAliasing(std::string_view renderer);
  // Where the overlay put the screen interface in the last Render, for
  // --dump-state (ScreenLayout::Report).
  nlohmann::json LayoutReport() const;
  // Writes the back buffer as it is now to a PNG; throws std::runtime_error.
  void SaveScreenshot(const std::filesystem::path& file) const;
  // Shows the back buffer (waits for the display's refresh with vsync).
  void Present();
  // Whether the driver accepted vsync.
  bool vsync() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
