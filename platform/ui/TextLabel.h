#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// A text label: on the screen at an anchor, or in the world at its object,
// facing the camera. The text may carry colour tags: <color=#rrggbb>…</color>,
// and line breaks. On a Button's object it is the button's caption; on a
// Toggle's or a Slider's, a caption to its left.
//
// fontSize is the height of a line in pixels of a screen 720 pixels high,
// scaled to the window by its shorter side; a world label has that size 10
// units in front of the camera and scales with the distance. Text is never
// drawn smaller than 11 points; a screen line too wide for the window
// shrinks, then wraps (ScreenLayout tells the whole model).
class TextLabel : public Component {
 public:
  enum class Space { Screen, World };
  // What a world label tells, in the order the layout keeps labels in place
  // when two would overlap: a price before a wish, a wish before a sign, a
  // sign before a caption.
  enum class Role { Price, Wish, Sign, Caption };

  std::string text;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 32.0f;            // [px of a 720 px high screen; in the world, at 10 units]
  Space space = Space::Screen;
  Vector2 anchor{0.5f, 0.5f};        // screen labels: centre, 0 … 1 across the safe area from the top left
  Role role = Role::Sign;            // world labels

  void SetText(std::string value) { text = std::move(value); }
  // The text with its colour tags removed.
  std::string PlainText() const;

  static void Describe(ComponentFields<TextLabel>& fields);
};

}  // namespace Platform
