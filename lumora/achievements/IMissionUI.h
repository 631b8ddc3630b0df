/*
 * Lets MissionBase drive its list entry without knowing the widget; SetData precedes SetProgress
 * because it delivers the target that progress is measured against.
 */
#pragma once

#include <cstdint>
#include <string>

namespace Lumora::Achievements {

class MissionBase;

// A list entry of the mission list.
class IMissionUI {
 public:
  virtual ~IMissionUI() = default;
  virtual void SetData(MissionBase& mission, const std::string& message, const std::string& sprite,
                       std::int32_t amount, std::int32_t rewardMoney, std::int32_t rewardHardMoney) = 0;
  virtual void SetProgress(std::int32_t progress) = 0;
  virtual void SetVisibility(bool visible) = 0;
};

}  // namespace Lumora::Achievements
