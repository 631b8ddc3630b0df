#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// A screen image: a picture (by name), a colour and a fill amount (radial or
// bar fills show that share).
class Image : public Component {
 public:
  std::string sprite;
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float fillAmount = 1.0f;         // 0 … 1
  Vector2 anchor{0.5f, 0.5f};      // 0 … 1 from the top left of the screen
  Vector2 size{64.0f, 64.0f};      // [px]

  void SetFillAmount(float amount);

  static void Describe(ComponentFields<Image>& fields);
};

}  // namespace Platform
