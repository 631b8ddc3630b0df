#pragma once

#include "platform/core/Component.h"

namespace Platform {
class World;
}

namespace App {

// The line on the screen that tells the player their progress is not being
// saved ("Progress cannot be saved: the disk is full"), for as long as the
// preference store's commits fail; it goes away once one succeeds. Lives
// across scene loads.
class SaveProblemLine : public Platform::Component {
 public:
  // Puts the line into the world: an object of its own with a screen label.
  static void AddTo(Platform::World& world);

  void LateUpdate() override;
};

}  // namespace App
