#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// An image: a picture (by name), a colour and a fill amount (radial or bar
// fills show that share). On the screen at an anchor, or in the world at its
// object (a progress bar over a work table, a timer over an oven cell). An
// Image on the object of a screen TextLabel is that label's icon (a coin
// before the money). The window has no bitmaps: it draws sprites whose name
// holds "coin" as a coin, "circle" or "radial" as a disc filled clockwise,
// "segments-N" as a frame cut into N equal parts (the divisions of a bar
// laid under it), and every other one as a bar filled from the left.
//
// Sizes are in pixels of a screen 720 pixels high, scaled to the window by
// its shorter side; a world image has that size 10 units in front of the
// camera and scales with the distance (ScreenLayout tells the whole model).
class Image : public Component {
 public:
  enum class Space { Screen, World };

  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;         // 0 … 1
  Space space = Space::Screen;
  Vector2 anchor{0.5f, 0.5f};      // screen images: centre, 0 … 1 across the safe area from the top left
  Vector2 size{64.0f, 64.0f};      // [px of a 720 px high screen; in the world, at 10 units]
  // An effect that crosses the screen (a coin flying to the counter): world
  // labels keep off it, but it is no interface, so it leaves the free part be.
  bool effect = false;

  void SetFillAmount(float amount);

  static void Describe(ComponentFields<Image>& fields);
};

}  // namespace Platform
