/*
 * Runs the work area's purchase chain with its own save keys and reacts to a purchase in two ways:
 * it proposes tutorial steps, then shows the new station with the camera found in AfterInit.
 */
#include "game/areas/WorkAreaManager.h"

#include "game/basic/SaveKeyStrings.h"
#include "game/camera/CameraScript.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<WorkAreaManager, BuyableObject::BuyableObjectManager> registration(
    "WorkAreaManager");
}

void WorkAreaManager::Describe(Platform::ComponentFields<WorkAreaManager>& fields) {
  fields.Inject("_tutorialManager", &WorkAreaManager::_tutorialManager);
}

std::string WorkAreaManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::WORK_AREA_PRICE; }
std::string WorkAreaManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::WORK_AREA_LEVEL; }

void WorkAreaManager::AfterInit() { _cameraScript = GetWorld().FindObjectOfType<Camera::CameraScript>(); }

void WorkAreaManager::AfterBuy() {
  using Tutorial::TutorialStepName;
  // Comes before the camera check, so the tutorial hears of stations without a camera target too.
  ProposeSteps(_tutorialManager.Get(), {TutorialStepName::TakeFlour, TutorialStepName::HireFather,
                                        TutorialStepName::BuyTable_2, TutorialStepName::BuyTable_3});
  // Relies on the level already counting this purchase: level 1 means entry 0. At level 0 the
  // index would wrap around to a huge value.
  const BuyableObject::BuyableObjectDefinition& bought =
      stationDefinition[static_cast<std::size_t>(CurrentLevel() - 1)];
  if (!bought.cameraTarget || !_cameraScript) return;
  _cameraScript->SetTemporaryTarget(bought.cameraTarget.Get(), CAMERA_INTERVAL, CAMERA_DELAY, CAMERA_HOLD);
  _cameraScript->SetZoom(ZOOM, ZOOM_INTERVAL, ZOOM_HOLD);
}

}  // namespace GAME::Areas
