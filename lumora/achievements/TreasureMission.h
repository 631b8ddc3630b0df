#pragma once

#include "lumora/achievements/MissionBase.h"

namespace Lumora::Achievements {

// Find one treasure a day. The moment of the last find is kept as ISO 8601
// text under "TreasureFoundTime"; a find counts for its calendar day.
class TreasureMission : public MissionBase {
 public:
  static constexpr const char* TreasureFoundTimeKey = "TreasureFoundTime";

  void Init() override;
  std::string GetDescription() override { return "Find a treasure"; }
  bool GetVisibility() override;
  std::int32_t GetRewardMoney(std::int32_t level) override;
  std::int32_t GetRewardHardMoney(std::int32_t /*level*/) override { return 0; }
  std::int32_t GetAmountNeeded() override { return 1; }

  // Whether the stored find is of today's calendar date. A stored value that
  // does not parse counts as no find (and is reported once).
  bool DailyTreasureFound();
  // A treasure was found: counts once per day.
  void Increment();

  static void Describe(Platform::ComponentFields<TreasureMission>& fields);

 private:
  bool _dailyTreasureFound = false;
  bool _badTimeReported = false;
};

}  // namespace Lumora::Achievements
