#pragma once

#include <stdexcept>

#include "lumora/entity/EntityRepository.h"
#include "platform/core/World.h"

namespace Lumora::Entity {

// Writes the file after a change when at least the minimum interval of game
// time has passed since the last write; changes in between wait in memory
// for a later change or InstantSaveAll, which the owner calls when the game
// pauses or ends.
template <EntityRecord TSave>
class TimedEntityRepository : public EntityRepository<TSave> {
 public:
  // minSaveInterval [s] of game time.
  TimedEntityRepository(Basic::FileSystemIO::SaveFolder folder, std::string fileName, float minSaveInterval)
      : EntityRepository<TSave>(folder, std::move(fileName)), _minSaveInterval(minSaveInterval) {}

  // Game time [s] of the last write (0 at start).
  float LastSaveTime() const { return _lastSaveTime; }

  void SaveAll() override {
    const float now = Now();
    if (now - _lastSaveTime < _minSaveInterval) return;
    EntityRepository<TSave>::SaveAll();
    _lastSaveTime = now;
  }
  // Writes now, whatever the interval.
  void InstantSaveAll() {
    EntityRepository<TSave>::SaveAll();
    _lastSaveTime = Now();
  }
  void SetItemData(const TSave& saveData, bool invalidate) override {
    EntityRepository<TSave>::SetItemData(saveData, invalidate);
    SaveAll();
  }
  void DeleteItem(const TSave& saveData, bool invalidate) override {
    EntityRepository<TSave>::DeleteItem(saveData, invalidate);
    SaveAll();
  }

 private:
  static float Now() {
    const Platform::World* world = Platform::World::Current();
    if (!world) throw std::logic_error("TimedEntityRepository needs a running world for its game time");
    return static_cast<float>(world->GetTime().time());
  }

  float _minSaveInterval;
  float _lastSaveTime = 0.0f;
};

}  // namespace Lumora::Entity
