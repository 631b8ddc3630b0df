#pragma once

#include <optional>

#include "app/autoplay/Intent.h"

namespace App::Autoplay {

struct Sight;

// A way of playing: from what the player sees, what to do next. Strategies
// are asked in turn; one with nothing to do gives none and the next one
// takes over.
class Strategy {
 public:
  virtual ~Strategy() = default;
  virtual std::optional<Intent> Decide(const Sight& sight) = 0;
  // A strategy asked before this one took over: the errand under way is
  // dropped, and what its place did or did not do is not held against it.
  virtual void Interrupted() {}
};

}  // namespace App::Autoplay
