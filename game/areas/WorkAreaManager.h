#pragma once

#include "game/buyable/BuyableObjectManager.h"
#include "platform/core/Ref.h"

namespace GAME::Camera {
class CameraScript;
}

namespace GAME::Areas {

// The purchase chain of the work area's stations ("WorkAreaPrice" + index,
// "WorkAreaLevel"); its level also opens the hired helpers' route steps. A
// purchase proposes the tutorial's next steps and, when its definition has a
// camera target, glides the camera there and zooms in for a moment.
class WorkAreaManager : public BuyableObject::BuyableObjectManager {
 public:
  // The glide to a new station: 0.8 s each way after 0.5 s, held 1 s; zoom 2 over 1 s, held 1.5 s.
  static constexpr float CAMERA_INTERVAL = 0.8f;  // [s]
  static constexpr float CAMERA_DELAY = 0.5f;     // [s]
  static constexpr float CAMERA_HOLD = 1.0f;      // [s]
  static constexpr float ZOOM = 2.0f;
  static constexpr float ZOOM_INTERVAL = 1.0f;  // [s]
  static constexpr float ZOOM_HOLD = 1.5f;      // [s]

  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<WorkAreaManager>& fields);

 protected:
  void AfterInit() override;
  void AfterBuy() override;

 private:
  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  Platform::Ref<Camera::CameraScript> _cameraScript;          // the scene's, found at start-up
};

}  // namespace GAME::Areas
