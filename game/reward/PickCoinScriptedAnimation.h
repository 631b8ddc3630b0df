#pragma once

#include <cstdint>

#include "game/reward/CoinSwirlAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace GAME::Reward {

// The coin swirl flying to a character instead of the screen corner; the
// target is the character's position of every frame.
class PickCoinScriptedAnimation : public CoinSwirlAnimation {
 public:
  // Takes the character to fly to; money is not used.
  void Setup(Platform::Transform& playerTransform, std::int32_t money);


 protected:
  Platform::Vector3 TargetPosition() const override;

 private:
  Platform::Ref<Platform::Transform> _playerTransform;
};

}  // namespace GAME::Reward
