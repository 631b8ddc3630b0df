/*
 * Supplies the swirl with a target in the screen's corner; Setup has to run before the flight,
 * otherwise the target is the start point.
 */
#include "game/reward/PickCoinCornerScriptedAnimation.h"

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Reward {

namespace {
const Platform::ComponentRegistration<PickCoinCornerScriptedAnimation, CoinSwirlAnimation> registration(
    "PickCoinCornerScriptedAnimation");
}

void PickCoinCornerScriptedAnimation::Setup(Platform::Camera& cameraObject, std::int32_t /*money*/) {
  _camera = cameraObject;
  _targetTransform = cameraObject.transform();
  _screenSize = GetWorld().screenSize;
  // On a screen 1920 pixels wide this is (1920, 0, 0).
  _screenCorner = {_screenSize.x, 0.0f, 0.0f};
}

Platform::Vector3 PickCoinCornerScriptedAnimation::TargetPosition() const {
  if (!_camera) return RootPosition();  // not set up: the coins swirl in place
  // Corner and size both date from Setup, so they match each other even if the screen is resized
  // during the flight.
  return _camera->ScreenToWorldPoint(_screenCorner, _screenSize);
}

}  // namespace GAME::Reward
