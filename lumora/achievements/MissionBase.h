#pragma once

#include <cstdint>
#include <string>

#include "lumora/achievements/IMissionUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Lumora::Achievements {

// A repeatable goal of the mission list: a level from 0, a progress counter
// and a target that grows with the level. Reaching the target completes the
// mission and blocks further progress until a claim, which raises the level
// and starts the counter again at 0. The MissionManager on the same object
// restores and saves level and counter.
class MissionBase : public Platform::Component {
 public:
  std::int32_t saveId = 0;  // makes the mission's preference keys unique
  std::string sprite;       // icon of the list entry

  std::int32_t Level() const { return _level; }
  // Counter over target; 0 when the target is not positive.
  float Progress() const;
  bool completed() const { return _completed; }

  // Caches the target, clamps a counter at or above it (the mission is then
  // complete) and refreshes the entry.
  virtual void Init();
  virtual std::string GetDescription() = 0;
  virtual bool GetVisibility() = 0;
  virtual std::int32_t GetRewardMoney(std::int32_t level) = 0;
  virtual std::int32_t GetRewardHardMoney(std::int32_t level) = 0;
  virtual std::int32_t GetAmountNeeded() = 0;

  // The entry shows description, icon, target, rewards, progress and visibility.
  void UpdateUI();
  // Raises the level and starts the counter again.
  void Claim();
  void SetLevel(std::int32_t level) { _level = level; }
  void SetUI(IMissionUI* missionUI) { _missionUI = Platform::Ref<IMissionUI>(missionUI); }
  std::int32_t GetProgress() const { return _amountCounter; }
  // Sets the counter without any check (restoring it).
  void SetProgress(std::int32_t progress) { _amountCounter = progress; }

  static void Describe(Platform::ComponentFields<MissionBase>& fields);

 protected:
  // Adds to the counter unless complete; the counter stops at the target.
  void AddProgress(std::int32_t amount);
  void UpdateProgress();
  // Whether counter / target >= 1 with a positive target.
  bool IsComplete() const { return _amountNeeded > 0 && _amountCounter >= _amountNeeded; }
  // nearest(base ^ exponent) in 32-bit float arithmetic, halves to even;
  // times factor, held within the 32-bit range.
  static std::int32_t ScaledPower(std::int32_t factor, float base, std::int32_t exponent);

 private:
  bool _completed = false;
  std::int32_t _level = 0;
  std::int32_t _amountCounter = 0;
  std::int32_t _amountNeeded = 0;
  Platform::Ref<IMissionUI> _missionUI;
};

}  // namespace Lumora::Achievements
