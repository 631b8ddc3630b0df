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
// A label's line fills at most nine tenths of the safe area's width: a wider
// one shrinks to fit, by a sixth of its size at most, and then wraps at
// spaces; a control's caption shrinks down to the minimum size first. An Image on a screen label's object is the label's
// icon: before the text, as tall as a line. A TextLabel on a Button's object
// is its caption, inside it; on a Toggle's or a Slider's object, a caption to
// its left. Controls show while enabled on an active object; one that is not
// interactable takes no presses and is drawn greyed, but for a slider, which
// is then a progress bar in its own colour.
//
// ---- World elements ------------------------------------------------------------
// The labels and images of one object form a group centred on the object's
// place on the screen; a group whose place is off the screen is left out, one
// that reaches over the edge is moved inside. Groups are laid out one after
// the other, so that none overlaps another, the screen interface or the
// player (a CharacterController tagged "Player": the boxes of the renderers
// below it, on the screen): first the player's own (above it) and those of
// the camera's focus (the current task's target), then by their labels' role
// (prices, wishes, signs, captions), the nearer first. A group that would
// overlap moves to the nearest free place within kReachInHeights of its
// heights, else shrinks its text to the minimum size and tries again, else
// fades out (kCrowdedAlpha) where it is. A group whose place (the trigger
// volume on its object or an ancestor) the player stands in is faded to
// kFadedAlpha, still readable.
//
// ---- The free part -------------------------------------------------------------
// What the screen interface leaves free: the safe area between the lowest
// edge of the elements wholly above the middle of the screen and the highest
// edge of those wholly below it; effects (Image::effect) do not count. The
// camera centres its view there.
class ScreenLayout {
 public:
  static constexpr float kReferenceHeight = 720.0f;       // [px] the screen sizes are given for
  static constexpr float kMinimumTextPoints = 11.0f;      // [points]
  static constexpr float kSafeMargin = 12.0f;             // [px of the reference screen]
  static constexpr float kWorldReferenceDistance = 10.0f;  // [units] where world sizes hold as given
  static constexpr float kSmallestWorldText = 6.0f;       // [points] smaller world labels are left out
  static constexpr float kPlayerClearance = 4.0f;         // [px of the reference screen] between a label and the player
  static constexpr float kFadedAlpha = 0.35f;   // where the player stands: still seen
  static constexpr float kCrowdedAlpha = 0.0f;  // no room: out of the way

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
    float opacity = 1.0f;         // multiplies every colour's alpha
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
  // The camera's focus on the screen, when it shows.
  const std::optional<ScreenRect>& targetRect() const { return _target; }
  // The part of the safe area the screen interface leaves free.
  ScreenRect freeArea() const { return _free; }
  // The topmost button, toggle or interactable slider whose element contains
  // point, or nullptr. Greyed buttons and toggles count: they take the press.
  const Element* ControlAt(Vector2 point) const;
  // {"screen": [w, h], "scale", "safeArea", "free", "player" and "target": rect
  // or null, "elements": [{"kind", "object", "text", "rect", "opacity", ...}]};
  // rects are [x, y, w, h].
  nlohmann::json Report() const;

 private:
  struct WorldGroup;

  // The boxes of the object's renderers on the screen, if any is in front of the camera.
  static std::optional<ScreenRect> OnScreen(const GameObject& object, const CameraView& view);
  void FindFreeArea(const std::vector<Element>& hud);
  void FindPlayers(const World& world, const CameraView& view);
  void FindTarget(const World& world, const CameraView& view);
  // hud: the screen elements already laid out.
  void LayOutWorld(const World& world, const CameraView& view, const TextMetrics& metrics,
                   const std::vector<Element>& hud);
  // rect, or moved the shortest way off the player: up, left or right (up
  // alone when above), down only when none fits; nothing when no place on the screen is free of it.
  std::optional<ScreenRect> OffPlayer(const ScreenRect& rect, const ScreenRect& screen, bool above) const;
  // The place nearest rect, within reachInHeights of its heights, that overlaps nothing taken.
  std::optional<ScreenRect> FreePlace(const ScreenRect& rect, const std::vector<ScreenRect>& taken,
                                      const ScreenRect& screen, float reachInHeights) const;
  // Lays the group's larger labels out at the minimum size, about its middle; false when none was larger.
  bool Shrink(WorldGroup& group, const TextMetrics& metrics) const;
  void LayOutScreen(const World& world, const TextMetrics& metrics);
  // Where a screen element of that size centred on anchor goes.
  ScreenRect Anchored(Vector2 anchor, Vector2 size) const;

  std::vector<Element> _elements;
  Vector2 _screen{0.0f};
  ScreenRect _safe;
  float _scale = 1.0f;
  ScreenRect _free;
  std::optional<ScreenRect> _player;
  std::optional<ScreenRect> _target;
  std::vector<const GameObject*> _players;  // this frame's, for ownership and fading
  const GameObject* _focus = nullptr;       // this frame's
};

}  // namespace Platform
