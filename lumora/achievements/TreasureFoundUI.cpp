/*
 * Fills the popup's widgets from a treasure and opens or closes the popup through one animator
 * boolean. Show keeps a copy of the treasure, writes texts, sprite and colours, and raises the
 * boolean last; Hide drops the copy and lowers the boolean. Each widget reference is tested before
 * use, so a popup wired with only some of them still works.
 */
#include "lumora/achievements/TreasureFoundUI.h"

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<TreasureFoundUI> registration("TreasureFoundUI");
constexpr Platform::Color OpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
}  // namespace

// Hashed once at start-up, so Show and Hide address the animator with the same integer key.
const int TreasureFoundUI::ShowParameter = Platform::Animator::StringToHash("show");

void TreasureFoundUI::Describe(Platform::ComponentFields<TreasureFoundUI>& fields) {
  fields.Field("titleText", &TreasureFoundUI::titleText)
      .Field("rareText", &TreasureFoundUI::rareText)
      .Field("rewardText", &TreasureFoundUI::rewardText)
      .Field("background", &TreasureFoundUI::background)
      .Field("borderImage", &TreasureFoundUI::borderImage)
      .Field("rareBackground", &TreasureFoundUI::rareBackground)
      .Field("icon", &TreasureFoundUI::icon)
      .Field("animator", &TreasureFoundUI::animator)
      .Field("rewardWrapper", &TreasureFoundUI::rewardWrapper)
      .Method("Hide", &TreasureFoundUI::Hide);
}

void TreasureFoundUI::Show(const Treasure& treasure, const Platform::Color& color, const Platform::Color& bgColor) {
  // A copy, so shownTreasure() does not depend on the caller's object living on.
  _treasure = treasure;
  if (icon) icon->sprite = treasure.sprite;
  if (titleText) titleText->SetText(treasure.title);
  // The wrapper is switched both ways because Show can run again on the same popup: after a
  // treasure worth 5, one worth 0 must hide the line again.
  if (treasure.rewardHardMoney > 0) {
    if (rewardText) rewardText->SetText(std::to_string(treasure.rewardHardMoney));
    if (rewardWrapper) rewardWrapper->SetActive(true);
  } else if (rewardWrapper) {
    rewardWrapper->SetActive(false);
  }
  if (rareText) rareText->SetText(std::string(Platform::EnumName(treasure.rarity)));
  if (borderImage) borderImage->color = color;
  if (rareBackground) rareBackground->color = color;
  if (background) background->color = bgColor;
  if (treasure.rarity != TreasureRarity::Common && rareText) rareText->color = OpaqueWhite;
  if (animator) animator->SetBool(ShowParameter, true);
}

void TreasureFoundUI::Hide() {
  // Only the stored treasure goes; the widgets keep their last content until the next Show.
  _treasure.reset();
  if (animator) animator->SetBool(ShowParameter, false);
}

}  // namespace Lumora::Achievements
