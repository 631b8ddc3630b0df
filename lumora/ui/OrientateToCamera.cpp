#include "lumora/ui/OrientateToCamera.h"

#include "lumora/basic/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::UI {

namespace {
// Late in the frame after the cameras, which move after every other LateUpdate.
constexpr int kAfterCameras = 10001;
const Platform::ComponentRegistration<OrientateToCamera> registration("OrientateToCamera", kAfterCameras);
}  // namespace

void OrientateToCamera::Describe(Platform::ComponentFields<OrientateToCamera>& fields) {
  fields.Inject("_gameManager", &OrientateToCamera::_gameManager)
      .Field("linkedCamera", &OrientateToCamera::linkedCamera)
      .Field("constantlyUpdateRotation", &OrientateToCamera::constantlyUpdateRotation);
}

void OrientateToCamera::Start() {
  if (!linkedCamera && _gameManager) linkedCamera = _gameManager->GetMainCamera();
  if (!linkedCamera) {
    Platform::Log::Error("OrientateToCamera \"" + gameObject().name() +
                         "\" has no camera: neither linkedCamera nor a GameManager's mainCamera is set");
    SetEnabled(false);
    return;
  }
  _rotation = linkedCamera->transform().rotation();
}

void OrientateToCamera::LateUpdate() {
  if (constantlyUpdateRotation && linkedCamera) _rotation = linkedCamera->transform().rotation();
  transform().SetRotation(_rotation);
}

}  // namespace Lumora::UI
