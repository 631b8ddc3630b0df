#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Platform {
class Camera;
}
namespace Lumora::Basic {
class GameManager;
}

namespace Lumora::UI {

// Keeps its object turned like a camera (a sign or a panel over something in
// the world faces the player's view). Without a linked camera it takes the
// GameManager's main camera. It turns late in the frame, after the camera has
// moved.
class OrientateToCamera : public Platform::Component {
 public:
  Platform::Ref<Platform::Camera> linkedCamera;  // may be absent
  bool constantlyUpdateRotation = false;         // follow a camera that turns; else keep its first rotation

  void Start() override;
  void LateUpdate() override;

  static void Describe(Platform::ComponentFields<OrientateToCamera>& fields);

 private:
  Platform::Ref<Basic::GameManager> _gameManager;  // injected
  Platform::Quaternion _rotation = Platform::Math::Identity;
};

}  // namespace Lumora::UI
