#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// An image: a picture (by name), a colour and a fill amount (radial or bar
// fills show that share). On the screen at an anchor, or in the world at its
// object (a progress bar over a work table, a timer over an oven cell).
class Image : public Component {
 public:
  enum class Space { Screen, World };

  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;         // 0 … 1
  Space space = Space::Screen;
  Vector2 anchor{0.5f, 0.5f};      // screen images: 0 … 1 from the top left of the screen
  Vector2 size{64.0f, 64.0f};      // [px] on the screen, or [px at 10 units] in the world

  void SetFillAmount(float amount);

  static void Describe(ComponentFields<Image>& fields);
};

}  // namespace Platform
