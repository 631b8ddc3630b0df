#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Interior {

// One look of an interior stage (a wall colour, a floor), as the scene describes it.
struct InteriorVariant {
  std::string spriteIcon;  // the picture shown in the style popup
  std::int32_t price = 0;  // [coins] 0 or less is free (no price is written into the popup)
  std::vector<Platform::Ref<Platform::GameObject>> variantObjects;  // what makes up this look

  static void Describe(Platform::RecordFields<InteriorVariant>& fields);
};

}  // namespace GAME::Interior
