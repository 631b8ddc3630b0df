#pragma once

#include "platform/core/Component.h"

namespace Platform {

// Marks what must stay in sight: the window draws every renderer below this
// object a second time, faintly, where something in front of it (the body
// of the character carrying it, a wall) hides it, so its outline always shows.
class SeeThrough : public Component {
 public:
  float opacity = 0.45f;  // [0 … 1] of the outline over what hides it

  static void Describe(ComponentFields<SeeThrough>& fields);
};

}  // namespace Platform
