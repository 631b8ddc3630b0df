#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace GAME::Basic {

// The player's level: the number of completed purchases, stored under
// "PlayerLevel". The scene holds one.
class PlayerData : public Platform::Component {
 public:
  // Read from the store once before the first frame; 0 in a fresh game.
  std::int32_t GetLevel() const { return _playerLevel; }
  // One more completed purchase; stored at once.
  void AddLevel();

  // Asks for the platform's default frame rate.
  void Awake() override;
  void Start() override;

 private:
  std::int32_t _playerLevel = 0;
};

}  // namespace GAME::Basic
