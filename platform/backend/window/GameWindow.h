#pragma once
// The window backend's one public header: no SDL, GL or ImGui types, so the
// app can include it in either build.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/input/InputSource.h"
#include "platform/math/Math.h"
#include "platform/services/Haptics.h"

namespace Platform {

class World;

struct WindowOptions {
  std::string title = "Loafline";
  int width = 1280;   // [window px]
  int height = 720;   // [window px]
  bool vsync = true;
};

// What happened to the window since the last PollEvents.
struct WindowEvents {
  bool quitRequested = false;  // closed by the user or the system
  bool focusLost = false;
};

// A resizable SDL2 window with an OpenGL 3.3 core context that draws a
// world: its meshes, blob shadows, labels and images, and the on-screen
// joystick. F11 toggles fullscreen. One per process.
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
  // Draws the world into the back buffer.
  void Render(const World& world);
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
