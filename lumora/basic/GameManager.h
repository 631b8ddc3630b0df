#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Camera;
}

namespace Lumora::Basic {

// The scene's frame rate, its main camera for other components, and the back
// key (Escape; a phone's back button maps to it): it closes the most recently
// opened library popup, else the newest shown panel marked closeOnBack (a
// ShowHideAnimation: the settings), and with none open quits the application
// through its normal shutdown.
// Placed under a container, it is the service that OrientateToCamera receives.
class GameManager : public Platform::Component {
 public:
  Platform::Ref<Platform::Camera> mainCamera;
  std::int32_t targetFrameRate = 60;  // [frames per second]; −1: the platform's default

  Platform::Camera* GetMainCamera() const { return mainCamera.Get(); }

  void Awake() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<GameManager>& fields);
};

}  // namespace Lumora::Basic
