#pragma once

#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace GAME::Camera {

// Holds its object at a fixed world tilt, whatever its parent does: a world
// marker or label on a turning character keeps facing the camera.
class CameraLook : public Platform::Component {
 public:
  Platform::Vector3 cameraRot{82.0f, 0.0f, 0.0f};  // [degrees] pitch and yaw of the held rotation; z is ignored

  void Update() override;

  static void Describe(Platform::ComponentFields<CameraLook>& fields);
};

}  // namespace GAME::Camera
