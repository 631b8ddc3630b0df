#pragma once

#include "lumora/achievements/MissionBase.h"

namespace Lumora::Achievements {

// Earn an amount of money: 500 coins at level 0, doubling per level. Every
// fourth level pays a premium reward instead of coins.
class EarnMission : public MissionBase {
 public:
  std::string GetDescription() override;
  bool GetVisibility() override { return true; }
  std::int32_t GetRewardMoney(std::int32_t level) override;
  std::int32_t GetRewardHardMoney(std::int32_t level) override;
  std::int32_t GetAmountNeeded() override;

  // A money-earned notification: the new amount (unused) and the change;
  // a negative change (spending) counts nothing.
  void Increment(float amount, float change);
};

}  // namespace Lumora::Achievements
