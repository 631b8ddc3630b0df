/*
 * Supplies the targets, rewards and description of a mission that counts earned money, and feeds
 * each gain into the progress counter of MissionBase.
 */
#include "lumora/achievements/EarnMission.h"

#include <cmath>

#include "lumora/basic/Formatters.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::Achievements {

namespace {
const Platform::ComponentRegistration<EarnMission, MissionBase> registration("EarnMission");
// True for levels 3, 7, 11 and so on. Their hard money reward is level / 4 + 1, so level 3 pays 1
// and level 7 pays 2.
bool PremiumLevel(std::int32_t level) { return level % 4 == 3; }
}  // namespace

std::int32_t EarnMission::GetAmountNeeded() { return ScaledPower(500, 2.0f, Level()); }

std::int32_t EarnMission::GetRewardMoney(std::int32_t level) {
  return PremiumLevel(level) ? 0 : ScaledPower(50, 1.7f, Level());
}

std::int32_t EarnMission::GetRewardHardMoney(std::int32_t level) { return PremiumLevel(level) ? level / 4 + 1 : 0; }

std::string EarnMission::GetDescription() {
  return "Earn <color=#FF2FAB>" + Basic::Formatters::FormatMoney(static_cast<float>(GetAmountNeeded()), false) +
         "</color>";
}

void EarnMission::Increment(float /*amount*/, float change) {
  if (change < 0.0f) return;
  // Rounds to whole coins, halves to even in the default rounding mode: 2.5 counts as 2.
  AddProgress(static_cast<std::int32_t>(std::nearbyint(change)));
}

}  // namespace Lumora::Achievements
