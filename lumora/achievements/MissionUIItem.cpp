/*
 * Displays one mission and passes the player's claim back to it. SetData stores the target and the
 * mission, and SetProgress measures against that target to set the slider, text, button and
 * background. A click runs ClaimButton, whose Claim raises the level and, through the mission's
 * refresh, calls SetData and SetProgress here again. Widgets that are not linked are skipped.
 */
#include "lumora/achievements/MissionUIItem.h"

#include "lumora/achievements/MissionBase.h"
#include "lumora/basic/Formatters.h"
#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<MissionUIItem> registration("MissionUIItem");
constexpr Platform::Color OpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Platform::Color InProgressBackground{227.0f / 255.0f, 229.0f / 255.0f, 245.0f / 255.0f, 1.0f};
}  // namespace

void MissionUIItem::Describe(Platform::ComponentFields<MissionUIItem>& fields) {
  fields.Field("background", &MissionUIItem::background)
      .Field("icon", &MissionUIItem::icon)
      .Field("descriptionText", &MissionUIItem::descriptionText)
      .Field("valueText", &MissionUIItem::valueText)
      .Field("rewardText", &MissionUIItem::rewardText)
      .Field("hardRewardText", &MissionUIItem::hardRewardText)
      .Field("moneyIcon", &MissionUIItem::moneyIcon)
      .Field("hardMoneyIcon", &MissionUIItem::hardMoneyIcon)
      .Field("slider", &MissionUIItem::slider)
      .Field("claimButton", &MissionUIItem::claimButton)
      .Method("ClaimButton", &MissionUIItem::ClaimButton);
}

void MissionUIItem::SetData(MissionBase& mission, const std::string& message, const std::string& sprite,
                            std::int32_t amount, std::int32_t rewardMoney, std::int32_t rewardHardMoney) {
  if (descriptionText) descriptionText->SetText(message);
  if (icon) icon->sprite = sprite;
  // Stored before the value text is built, because FormatValue reads it. The 0 shown next is a
  // placeholder until SetProgress delivers the counter.
  _amountNeeded = amount;
  if (valueText) valueText->SetText(FormatValue(0));
  // Shows one kind of reward, and coins win if both are positive. The icons are switched both ways
  // because the same entry is refilled after a claim, when the kind may change. With neither
  // reward the icons and texts stay as they were.
  if (rewardMoney > 0) {
    if (rewardText) rewardText->SetText("+" + Basic::Formatters::FormatMoney(static_cast<float>(rewardMoney), false));
    if (hardMoneyIcon) hardMoneyIcon->SetActive(false);
    if (moneyIcon) moneyIcon->SetActive(true);
  } else if (rewardHardMoney > 0) {
    if (hardRewardText) hardRewardText->SetText("+" + std::to_string(rewardHardMoney));
    if (moneyIcon) moneyIcon->SetActive(false);
    if (hardMoneyIcon) hardMoneyIcon->SetActive(true);
  }
  _mission = Platform::Ref<MissionBase>(mission);
}

std::string MissionUIItem::FormatValue(std::int32_t value) const {
  return std::to_string(value) + " / " + std::to_string(_amountNeeded);
}

// With a target of 500, a progress of 250 puts the slider at 0.5 and the text at "250 / 500" and
// keeps the button locked; 500 unlocks it. The test on the target avoids a division by zero.
void MissionUIItem::SetProgress(std::int32_t progress) {
  const bool reached = progress >= _amountNeeded;
  if (slider) {
    slider->SetValue(_amountNeeded > 0 ? static_cast<float>(progress) / static_cast<float>(_amountNeeded) : 0.0f);
  }
  if (valueText) valueText->SetText(FormatValue(progress));
  // This is the gate for claiming: Claim itself does not test whether the mission is complete.
  if (claimButton) claimButton->interactable = reached;
  if (background) background->color = reached ? OpaqueWhite : InProgressBackground;
}

// Switches the entry's whole object, so a hidden mission takes its texts and button with it.
void MissionUIItem::SetVisibility(bool visible) { gameObject().SetActive(visible); }

void MissionUIItem::ClaimButton() {
  if (MissionBase* mission = _mission.Get()) mission->Claim();
}

}  // namespace Lumora::Achievements
