/*
 * Lets AchievementManager fill and light up list entries without knowing the concrete widget;
 * SetData comes first, then SetClaimed with the restored or new state.
 */
#pragma once

#include <string>

#include "lumora/achievements/TreasureRarity.h"
#include "platform/math/Color.h"

namespace Lumora::Achievements {

// A list entry of the treasure collection.
class IAchievementUI {
 public:
  virtual ~IAchievementUI() = default;
  virtual void SetData(const std::string& title, const std::string& sprite, TreasureRarity rarity,
                       const Platform::Color& color, const Platform::Color& bgColor) = 0;
  virtual void SetClaimed(bool claimed) = 0;
};

}  // namespace Lumora::Achievements
