#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// A text label: on the screen at an anchor, or in the world at its object,
// facing the camera. The text may carry colour tags: <color=#rrggbb>…</color>.
class TextLabel : public Component {
 public:
  enum class Space { Screen, World };

  std::string text;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fontSize = 32.0f;            // [px] on the screen, or [px at 10 units] in the world
  Space space = Space::Screen;
  Vector2 anchor{0.5f, 0.5f};        // screen labels: 0 … 1 from the top left

  void SetText(std::string value) { text = std::move(value); }
  // The text with its colour tags removed.
  std::string PlainText() const;

  static void Describe(ComponentFields<TextLabel>& fields);
};

}  // namespace Platform
