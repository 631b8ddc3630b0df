/*
 * Supplies the swirl with a character's current position as its target, given through Setup before
 * the flight.
 */
#include "game/reward/PickCoinScriptedAnimation.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::Reward {

namespace {
const Platform::ComponentRegistration<PickCoinScriptedAnimation, CoinSwirlAnimation> registration(
    "PickCoinScriptedAnimation");
}

void PickCoinScriptedAnimation::Setup(Platform::Transform& playerTransform, std::int32_t /*money*/) {
  _playerTransform = playerTransform;
}

Platform::Vector3 PickCoinScriptedAnimation::TargetPosition() const {
  // With no character set the coins spread and close around their starting point.
  return _playerTransform ? _playerTransform->position() : RootPosition();
}

}  // namespace GAME::Reward
