#pragma once

#include "lumora/adaptive_environment/RoofSwitcher.h"
#include "platform/physics/CharacterController.h"

namespace Lumora::AdaptiveEnvironment {

// A roof switcher for any character (a CharacterController).
class CharacterRoofSwitcher : public RoofSwitcher<Platform::CharacterController> {
 public:
  // Whether the first roof object is shown.
  bool RoofShown() const;

  static void Describe(Platform::ComponentFields<CharacterRoofSwitcher>& fields);
};

}  // namespace Lumora::AdaptiveEnvironment
