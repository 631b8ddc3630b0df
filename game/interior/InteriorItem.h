#pragma once

#include <cstdint>
#include <vector>

#include "game/interior/InteriorVariant.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::Interior {

// One interior stage, as the scene describes it; its index is the purchase
// index in the interior chain.
struct InteriorItem {
  std::int32_t currentStyle = 0;  // the stored variant, loaded at start-up
  // Shown once a style of this stage is bought (the way on to the next
  // stage), and at start-up for the last bought stage.
  std::vector<Platform::Ref<Platform::GameObject>> showAfterBuy;
  std::vector<InteriorVariant> showObjects;  // the variants; index = style number

  static void Describe(Platform::RecordFields<InteriorItem>& fields);
};

}  // namespace GAME::Interior
