#pragma once

#include <cstdint>
#include <vector>

#include "game/buyable/BuyableObjectManager.h"
#include "game/interior/InteriorItem.h"
#include "game/interior/InteriorPopupUIItem.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
}
namespace GAME::Camera {
class CameraScript;
}

namespace GAME::Interior {

// The interior of the upper café, bought in stages ("InteriorAreaPrice" +
// index, "InterirAreaLevel"). Each completed stage opens the style popup and
// zooms the camera out: the player previews the stage's variants, buys one at
// its own price (paid at once), and the chosen variant is shown while the
// others are hidden. The choice per stage is stored under
// "InterirObjectStyle" + stage index and shown again at start-up; buying a
// style also reveals the stage's follow-up objects, closes the popup, zooms
// back and proposes the tutorial's next steps.
class InteriorManager : public BuyableObject::BuyableObjectManager {
 public:
  static constexpr float POPUP_ZOOM = 0.5f;
  static constexpr float POPUP_ZOOM_INTERVAL = 2.0f;  // [s]
  static constexpr float BACK_ZOOM_INTERVAL = 1.0f;   // [s]

  Platform::Ref<Platform::Animator> popupAnimator;            // the style popup; boolean "show"
  std::vector<InteriorPopupUIItem> interiorPopupUIItems;      // popup slots, one per variant index
  std::vector<InteriorItem> interiorItems;                    // the stages, index = purchase index

  // ---- The popup's controls ----------------------------------------------------
  // Shows variant styleID of the stage just bought and hides its others;
  // nothing is paid or stored.
  void ChooseVariant(std::int32_t styleID);
  // Buys variant id of the stage just bought when the wallet holds its price;
  // otherwise nothing happens and the popup stays open.
  void BuyButton(std::int32_t id);
  // Closes the popup and zooms the camera back.
  void ClosePopup();

  // The stage bought last (interior level − 1); −1 before the first.
  std::int32_t CurrentStage() const { return CurrentLevel() - 1; }
  bool PopupShown() const;

  std::string GetPricesSaveKey() const override;
  std::string GetLevelSaveKey() const override;

  static void Describe(Platform::ComponentFields<InteriorManager>& fields);

 protected:
  void AfterInit() override;
  void AfterBuy() override;

 private:
  // Hides every variant of stage objectID, then shows variant styleID.
  void ChangeVariant(std::int32_t objectID, std::int32_t styleID);
  // Reveals the follow-up objects of the stage bought last.
  void ShowNextButton();
  void SetPopupShown(bool shown);
  void ZoomBack();
  // The stage at index, or nullptr (logged) when the scene has none.
  InteriorItem* Stage(std::int32_t index);
  std::string StyleKey(std::int32_t stage) const;

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;  // injected
  Platform::Ref<Camera::CameraScript> _cameraScript;          // the scene's, found at start-up
};

}  // namespace GAME::Interior
