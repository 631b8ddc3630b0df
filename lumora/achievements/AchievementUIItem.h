#pragma once

#include "lumora/achievements/IAchievementUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
class TextLabel;
}  // namespace Platform

namespace Lumora::Achievements {

// One entry of the collection list: a treasure's icon, title and rarity in
// the rarity's colours. A treasure not found yet keeps the icon tint of the
// template; once found the icon shows in its full colours.
class AchievementUIItem : public Platform::Component, public IAchievementUI {
 public:
  Platform::Ref<Platform::Image> background;
  Platform::Ref<Platform::Image> borderImage;
  Platform::Ref<Platform::Image> rareBackground;
  Platform::Ref<Platform::Image> iconImage;
  Platform::Ref<Platform::TextLabel> rareText;
  Platform::Ref<Platform::TextLabel> titleText;

  void SetData(const std::string& title, const std::string& sprite, TreasureRarity rarity,
               const Platform::Color& color, const Platform::Color& bgColor) override;
  void SetClaimed(bool claimed) override;

  static void Describe(Platform::ComponentFields<AchievementUIItem>& fields);
};

}  // namespace Lumora::Achievements
