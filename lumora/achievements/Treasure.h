#pragma once

#include <cstdint>
#include <string>

#include "lumora/achievements/TreasureRarity.h"
#include "platform/scene/FieldTablesFwd.h"

namespace Lumora::Achievements {

// One collectible treasure of the catalogue, set in the scene.
struct Treasure {
  std::string title;                 // shown in the list and the found popup
  std::int32_t id = 0;               // persistent; unique within the catalogue
  TreasureRarity rarity = TreasureRarity::Common;
  std::string sprite;                // icon
  std::int32_t rewardHardMoney = 0;  // premium amount shown in the found popup when > 0

  static void Describe(Platform::RecordFields<Treasure>& fields);
};

}  // namespace Lumora::Achievements
