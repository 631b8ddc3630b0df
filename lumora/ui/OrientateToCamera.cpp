/*
 * Copies a camera's rotation onto the object in LateUpdate. Start settles which camera that is and
 * stores its rotation; LateUpdate refreshes the stored rotation only when constantlyUpdateRotation
 * is set, but writes it to the object either way.
 */
#include "lumora/ui/OrientateToCamera.h"

#include "lumora/basic/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::UI {

namespace {
// Late in the frame after the cameras, which move after every other LateUpdate.
constexpr int kAfterCameras = 10001;
const Platform::ComponentRegistration<OrientateToCamera> registration("OrientateToCamera", kAfterCameras);

const Platform::StateReportRegistration report("cameraFacing", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json facing = nlohmann::json::array();
  for (const OrientateToCamera* sign : world.FindObjectsOfType<OrientateToCamera>()) {
    const Platform::Camera* camera = sign->linkedCamera.Get();
    // The facing flag compares forward directions only, so a difference in roll about that
    // direction doesn't show. Without a camera it is false.
    facing.push_back({{"name", sign->gameObject().name()},
                      {"camera", camera ? nlohmann::json(camera->gameObject().name()) : nlohmann::json(nullptr)},
                      {"facing", camera && Platform::Math::Angle(sign->transform().forward(), camera->transform().forward()) < 0.5f}});
  }
  if (!facing.empty()) state["cameraFacing"] = std::move(facing);
});
}  // namespace

void OrientateToCamera::Describe(Platform::ComponentFields<OrientateToCamera>& fields) {
  fields.Inject("_gameManager", &OrientateToCamera::_gameManager)
      .Field("linkedCamera", &OrientateToCamera::linkedCamera)
      .Field("constantlyUpdateRotation", &OrientateToCamera::constantlyUpdateRotation);
}

void OrientateToCamera::Start() {
  if (!linkedCamera && _gameManager) linkedCamera = _gameManager->GetMainCamera();
  if (!linkedCamera) {
    Platform::Log::ComponentError(*this, "No camera to face",
                                  "set linkedCamera, or a GameManager's mainCamera, in the scene");
    // If it stayed enabled, LateUpdate would turn the object to the identity rotation that
    // _rotation starts with.
    SetEnabled(false);
    return;
  }
  _rotation = linkedCamera->transform().rotation();
}

void OrientateToCamera::LateUpdate() {
  // If the camera is gone, the last stored rotation stays in use.
  if (constantlyUpdateRotation && linkedCamera) _rotation = linkedCamera->transform().rotation();
  // Written even when the stored rotation is unchanged, so a turn the object got from elsewhere is
  // undone here.
  transform().SetRotation(_rotation);
}

}  // namespace Lumora::UI
