#pragma once

#include <array>

#include "platform/scene/EnumTable.h"

namespace Lumora::Achievements {

// The codes index the colour tables and the spawn probabilities; in this
// order Legendary treasures are more frequent than Epic ones.
enum class TreasureRarity { Common = 0, Rare = 1, Legendary = 2, Epic = 3 };

inline constexpr int TreasureRarityCount = 4;

}  // namespace Lumora::Achievements

template <>
struct Platform::EnumTable<Lumora::Achievements::TreasureRarity> {
  using R = Lumora::Achievements::TreasureRarity;
  static constexpr std::array<EnumEntry<R>, 4> entries{
      {{R::Common, "Common"}, {R::Rare, "Rare"}, {R::Legendary, "Legendary"}, {R::Epic, "Epic"}}};
};
