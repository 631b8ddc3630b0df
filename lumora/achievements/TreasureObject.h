#pragma once

#include "lumora/achievements/ITreasureObject.h"
#include "lumora/achievements/Treasure.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Lumora::Achievements {

class AchievementManager;

// The pickup of a spawned treasure: the player touching its trigger volume
// claims the treasure and the pickup disappears. Other colliders are ignored.
class TreasureObject : public Platform::Component, public ITreasureObject {
 public:
  void SetData(AchievementManager& achievementManager, const Treasure& treasure) override;
  const Treasure& treasure() const { return _treasure; }

  void OnTriggerEnter(Platform::Collider& other) override;

 private:
  Platform::Ref<AchievementManager> _achievementManager;
  Treasure _treasure;
};

}  // namespace Lumora::Achievements
