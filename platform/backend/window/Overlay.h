#pragma once

#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "platform/backend/window/DrawStats.h"
#include "platform/backend/window/WindowControls.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/ScreenLayout.h"

struct ImDrawList;
struct ImFont;

namespace Platform {

struct CameraView;
class World;

// The screen overlay, drawn with Dear ImGui over the 3D scene from the
// frame's ScreenLayout (sizes and placement are documented there): text
// labels with their colour tags and a dark outline that reads on any floor,
// label icons, images as bars, discs, coins or segment frames, buttons and
// toggles (greyed when not interactable, darker while held), sliders (with a
// knob when interactable, plain progress bars otherwise), and the floating
// joystick of a drag. Owns the ImGui context; one per window.
class Overlay {
 public:
  // Throws std::runtime_error when the ImGui backends cannot start.
  Overlay(SDL_Window* window, SDL_GLContext context);
  ~Overlay();
  Overlay(const Overlay&) = delete;
  Overlay& operator=(const Overlay&) = delete;

  void ProcessEvent(const SDL_Event& event);
  // Lays the world's screen interface out and draws it over the bound
  // framebuffer; view may be null (no world labels or images).
  void Draw(const World& world, const CameraView* view, const WindowControls& controls);
  // The layout of the last Draw, in window points.
  const ScreenLayout& layout() const { return _layout; }
  // What the last Draw sent to the GL.
  const DrawStats& stats() const { return _stats; }

 private:
  class FontMetrics;

  // The loaded font closest to that size in pixels, preferring the larger;
  // a size beyond the loaded ones is made before the next frame.
  ImFont* FontFor(float pixels) const;
  // Adds the sizes of the ladder up to the first at least pixels large.
  void LoadFontsUpTo(float pixels);
  void DrawText(ImDrawList& list, const ScreenLayout::Text& text, float alpha, Color tint = {}) const;
  void DrawControl(ImDrawList& list, const ScreenLayout::Element& element, bool held) const;

  std::vector<std::pair<float, ImFont*>> _fonts;  // by size in pixels, ascending
  bool _fontLadder = false;                       // the font file's sizes, not the built-in font
  mutable float _wantedPixels = 0.0f;             // the largest size a label asked for
  float _displayScale = 1.0f;                     // pixels per window point, from the last frame
  ScreenLayout _layout;
  DrawStats _stats;
};

}  // namespace Platform
