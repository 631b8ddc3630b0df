#pragma once

namespace Lumora::Achievements {

class AchievementManager;
struct Treasure;

// The pickup of a spawned treasure.
class ITreasureObject {
 public:
  virtual ~ITreasureObject() = default;
  virtual void SetData(AchievementManager& achievementManager, const Treasure& treasure) = 0;
};

}  // namespace Lumora::Achievements
