/*
 * Each frame it overwrites its object's world rotation with the pitch and yaw of cameraRot and a
 * roll of zero, so a turn inherited from the parent does not last.
 */
#include "game/camera/CameraLook.h"

#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Camera {

namespace {
const Platform::ComponentRegistration<CameraLook> registration("CameraLook");
}

void CameraLook::Describe(Platform::ComponentFields<CameraLook>& fields) {
  fields.Field("cameraRot", &CameraLook::cameraRot);
}

void CameraLook::Update() { transform().SetRotation(Platform::Math::Euler(cameraRot.x, cameraRot.y, 0.0f)); }

}  // namespace GAME::Camera
