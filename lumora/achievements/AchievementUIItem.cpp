/*
 * Shows one treasure in the collection list by copying its texts, icon and rarity colours into the
 * linked widgets. SetData fills the entry and SetClaimed then lights the icon; a widget that is
 * not linked is skipped.
 */
#include "lumora/achievements/AchievementUIItem.h"

#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<AchievementUIItem> registration("AchievementUIItem");
constexpr Platform::Color OpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

void AchievementUIItem::Describe(Platform::ComponentFields<AchievementUIItem>& fields) {
  fields.Field("background", &AchievementUIItem::background)
      .Field("borderImage", &AchievementUIItem::borderImage)
      .Field("rareBackground", &AchievementUIItem::rareBackground)
      .Field("iconImage", &AchievementUIItem::iconImage)
      .Field("rareText", &AchievementUIItem::rareText)
      .Field("titleText", &AchievementUIItem::titleText);
}

void AchievementUIItem::SetData(const std::string& title, const std::string& sprite, TreasureRarity rarity,
                                const Platform::Color& color, const Platform::Color& bgColor) {
  if (titleText) titleText->SetText(title);
  if (rareText) rareText->SetText(std::string(Platform::EnumName(rarity)));
  if (iconImage) iconImage->sprite = sprite;
  if (borderImage) borderImage->color = color;
  // The rarity label's backing takes the frame colour, not bgColor, which goes to the entry's own
  // background.
  if (rareBackground) rareBackground->color = color;
  if (background) background->color = bgColor;
  // Common keeps the text colour of the template; the other rarities get white text.
  if (rarity != TreasureRarity::Common && rareText) rareText->color = OpaqueWhite;
}

// Works in one direction: false leaves the icon's tint as it is and does not restore an earlier
// one.
void AchievementUIItem::SetClaimed(bool claimed) {
  if (claimed && iconImage) iconImage->color = OpaqueWhite;
}

}  // namespace Lumora::Achievements
