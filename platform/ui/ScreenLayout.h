#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/ScreenRect.h"

namespace Platform {

struct CameraView;
class Component;
class GameObject;
class Image;
class TextMetrics;
class World;

// Where the screen interface of one frame goes: every visible text label,
// image, button, toggle and slider, in window points (y down). The window
// draws from it and hit-tests its controls against it; --dump-state reports it.
//
// ---- Sizes -------------------------------------------------------------------
// Every screen size of a scene (a screen TextLabel's fontSize, a screen
// Image's size, a Button's, Toggle's or Slider's size) is in pixels of a
// screen 720 pixels high (kReferenceHeight). A window scales them by its
// shorter side over 720: by its height in landscape, by its width in portrait,
// so an upright phone shows the HUD that a landscape window of the same short
// side shows. The layout works in window points; the display scale (pixels per
// point, 2 on a HiDPI screen) only makes the drawing sharper. Text never gets
// smaller than kMinimumTextPoints.
// World labels and images use the same sizes at kWorldReferenceDistance from
// the camera and scale with the distance (depth in front of the camera); a
// label that would come out below kSmallestWorldText is left out, the others
// are drawn no smaller than kMinimumTextPoints.
//
// ---- Screen elements -----------------------------------------------------------
// Centred on their anchor (0 … 1 across the safe area: the window inset by
// kSafeMargin) and moved inside the safe area when they would cross its edge.
// A line wider than the safe area shrinks to fit, down to the minimum size,
// and then wraps at spaces. An Image on a screen label's object is the label's
// icon: before the text, as tall as a line. A TextLabel on a Button's object
// is its caption, inside it; on a Toggle's or a Slider's object, a caption to
// its left. Controls show while enabled on an active object; one that is not
// interactable takes no presses and is drawn greyed, but for a slider, which
// is then a progress bar in its own colour.
//
// ---- World elements ------------------------------------------------------------
// The labels and images of one object form a group centred on the object's
// place on the screen; a group whose place is off the screen is left out, one
// that reaches over the edge is moved inside. The player (a CharacterController
// tagged "Player": the boxes of the renderers below it, on the screen) is
// never covered: a group that would overlap it moves the shortest way up, left
// or right of it (down only when none of those fit), and the player's own
// labels go above it. A group whose place (the trigger volume on its object
// or an ancestor) the player stands in is faded to kFadedAlpha; one that
// comes within kPlayerClearance of a screen element (the money label, the
// hint line, a button) is faded to kUnderHudAlpha, so the screen interface
// stays readable.
class ScreenLayout {
 public:
  static constexpr float kReferenceHeight = 720.0f;       // [px] the screen sizes are given for
  static constexpr float kMinimumTextPoints = 11.0f;      // [points]
  static constexpr float kSafeMargin = 12.0f;             // [px of the reference screen]
  static constexpr float kWorldReferenceDistance = 10.0f;  // [units] where world sizes hold as given
  static constexpr float kSmallestWorldText = 6.0f;       // [points] smaller world labels are left out
  static constexpr float kPlayerClearance = 4.0f;         // [px of the reference screen] between a label and the player
  static constexpr float kFadedAlpha = 0.35f;
  static constexpr float kUnderHudAlpha = 0.15f;

  enum class Kind { Label, Image, Button, Toggle, Slider, WorldLabel, WorldImage };

  // A stretch of one colour on one line.
  struct Piece {
    std::string text;
    Color color;
    float width = 0.0f;  // [points]
  };
  struct Line {
    std::vector<Piece> pieces;
    float width = 0.0f;  // [points]
  };
  // Text ready to draw: lines of `points` height, top to bottom, each centred
  // horizontally in rect.
  struct Text {
    float points = 0.0f;
    std::vector<Line> lines;
    ScreenRect rect;
  };

  struct Element {
    Kind kind = Kind::Label;
    // The label, image or control. Valid for the frame the layout was built
    // in: draw with it right away, keep nothing of it.
    const Component* source = nullptr;
    std::string object;  // the name of its object
    ScreenRect rect;     // everything of the element: control and caption, icon and text
    ScreenRect body;     // the image, the icon or the control itself; empty for plain text
    Text text;           // a label's text or a control's caption; no lines when there is none
    const Image* icon = nullptr;  // a label's icon
    float alpha = 1.0f;           // multiplies every colour's
    bool interactable = false;    // a control that takes presses now
  };

  // Lays out the world's screen interface for a window of screenSize
  // [points]. view shows the world (its screen size is ignored); without one
  // only the screen elements are laid out.
  void Build(const World& world, const CameraView* view, Vector2 screenSize, const TextMetrics& metrics);

  // In draw order: world elements, screen images, controls, screen labels.
  const std::vector<Element>& elements() const { return _elements; }
  // Window points per pixel of the reference screen.
  float scale() const { return _scale; }
  Vector2 screenSize() const { return _screen; }
  ScreenRect safeArea() const { return _safe; }
  // The player on the screen, when there is one in view.
  const std::optional<ScreenRect>& playerRect() const { return _player; }
  // The topmost button, toggle or interactable slider whose element contains
  // point, or nullptr. Greyed buttons and toggles count: they take the press.
  const Element* ControlAt(Vector2 point) const;
  // {"screen": [w, h], "scale", "safeArea", "player": rect or null, "elements":
  // [{"kind", "object", "text", "rect", "alpha", ...}]}; rects are [x, y, w, h].
  nlohmann::json Report() const;

 private:
  struct WorldGroup;

  void FindPlayers(const World& world, const CameraView& view);
  // hud: the screen elements already laid out.
  void LayOutWorld(const World& world, const CameraView& view, const TextMetrics& metrics,
                   const std::vector<Element>& hud);
  // Moves the group off the player; false when no place on the screen is free of it.
  bool PlaceGroup(WorldGroup& group) const;
  void LayOutScreen(const World& world, const TextMetrics& metrics);
  // Where a screen element of that size centred on anchor goes.
  ScreenRect Anchored(Vector2 anchor, Vector2 size) const;

  std::vector<Element> _elements;
  Vector2 _screen{0.0f};
  ScreenRect _safe;
  float _scale = 1.0f;
  std::optional<ScreenRect> _player;
  std::vector<const GameObject*> _players;  // this frame's, for ownership and fading
};

}  // namespace Platform
