#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/backend/window/WindowControls.h"
#include "platform/math/Math.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

class Camera;
class Image;
class TextLabel;
class World;

// The screen overlay, drawn with Dear ImGui over the 3D scene: text labels
// (screen labels at their anchor, world labels at their object's place on
// the screen, colour tags honoured), images as filled bars or discs, and the
// floating joystick of a drag. Owns the ImGui context; one per window.
class Overlay {
 public:
  // Throws std::runtime_error when the ImGui backends cannot start.
  Overlay(SDL_Window* window, SDL_GLContext context);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // The overlay is using the mouse (a press there is not a joystick drag).
  bool pointerCaptured() const;
  // Draws over the bound framebuffer; camera may be null (no world labels).
  void Draw(const World& world, const Camera* camera, const std::optional<WindowControls::DragJoystick>& joystick);

 private:
  // The loaded font closest to that pixel size, preferring the larger.
  ImFont* FontFor(float pixels) const;
  void DrawLabel(ImDrawList& list, const TextLabel& label, Vector2 center, float pixels) const;
  // center and size in screen pixels.
  static void DrawImage(ImDrawList& list, const Image& image, Vector2 center, Vector2 size);
  static void DrawJoystick(ImDrawList& list, const WindowControls::DragJoystick& joystick);

  std::vector<std::pair<float, ImFont*>> _fonts;  // by size, ascending
};

}  // namespace Platform
