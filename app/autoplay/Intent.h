#pragma once

#include <string>

#include "platform/math/Math.h"

namespace App::Autoplay {

// What the player means to do next: walk somewhere and stand there, or tap
// a screen button.
struct Intent {
  enum class Kind { Walk, Press };

  Kind kind = Kind::Walk;
  Platform::Vector3 where{0.0f};  // Walk: where to stand
  float radius = 0.3f;            // Walk: how near counts as there [units]
  std::string button;             // Press: the object name of the button

  static Intent WalkTo(Platform::Vector3 where, float radius) { return {Kind::Walk, where, radius, {}}; }
  static Intent Press(std::string button) { return {Kind::Press, Platform::Vector3{0.0f}, 0.0f, std::move(button)}; }
};

}  // namespace App::Autoplay
