#pragma once

#include <cstdint>

#include "game/reward/CoinSwirlAnimation.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Platform {
class Camera;
}

namespace GAME::Reward {

// The coins of a collected pile flying to the top-right corner of the screen.
// The corner is turned into a world point by the camera every frame, so the
// flight follows the camera.
class PickCoinCornerScriptedAnimation : public CoinSwirlAnimation {
 public:
  // Takes the camera to fly to and the current screen size; money is not used.
  void Setup(Platform::Camera& cameraObject, std::int32_t money);


 protected:
  Platform::Vector3 TargetPosition() const override;

 private:
  // [px] the top-right corner (pixels count from the top left) with a
  // distance of 0 in front of the camera.
  Platform::Vector3 _screenCorner{0.0f};
  Platform::Vector2 _screenSize{0.0f};  // [px] at Setup
  Platform::Ref<Platform::Camera> _camera;
  Platform::Ref<Platform::Transform> _targetTransform;  // the camera's node
};

}  // namespace GAME::Reward
