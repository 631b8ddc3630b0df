#pragma once

#include <cstdint>
#include <string>

#include "lumora/achievements/IMissionUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Button;
class GameObject;
class Image;
class Slider;
class TextLabel;
}  // namespace Platform

namespace Lumora::Achievements {

// One entry of the mission list: description, icon, "count / target", a
// progress bar, the reward (coins or premium) and a claim button that can be
// pressed once the target is reached.
class MissionUIItem : public Platform::Component, public IMissionUI {
 public:
  Platform::Ref<Platform::Image> background;
  Platform::Ref<Platform::Image> icon;
  Platform::Ref<Platform::TextLabel> descriptionText;
  Platform::Ref<Platform::TextLabel> valueText;
  Platform::Ref<Platform::TextLabel> rewardText;
  Platform::Ref<Platform::TextLabel> hardRewardText;
  Platform::Ref<Platform::GameObject> moneyIcon;
  Platform::Ref<Platform::GameObject> hardMoneyIcon;
  Platform::Ref<Platform::Slider> slider;       // progress, 0 … 1
  Platform::Ref<Platform::Button> claimButton;

  void SetData(MissionBase& mission, const std::string& message, const std::string& sprite, std::int32_t amount,
               std::int32_t rewardMoney, std::int32_t rewardHardMoney) override;
  void SetProgress(std::int32_t progress) override;
  void SetVisibility(bool visible) override;
  // "value / target" in plain decimal.
  std::string FormatValue(std::int32_t value) const;
  // Bound to claimButton: the mission's claim.
  void ClaimButton();

  static void Describe(Platform::ComponentFields<MissionUIItem>& fields);

 private:
  std::int32_t _amountNeeded = 0;
  Platform::Ref<MissionBase> _mission;
};

}  // namespace Lumora::Achievements
