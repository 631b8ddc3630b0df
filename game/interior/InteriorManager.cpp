/*
 * Runs the staged interior: buying a stage opens a popup of styles, and buying a style there fixes
 * the look. The interior level names the current stage, so preview, style purchase and popup
 * filling work on the stage bought last. Previewing changes only which objects are active, while a
 * style purchase also writes the key that AfterInit reads at the next start-up. Variants are
 * switched through ChangeVariant alone, which rejects styles the stage does not have.
 */
#include "game/interior/InteriorManager.h"

#include <string>

#include "game/basic/SaveKeyStrings.h"
#include "game/basic/SceneObjects.h"
#include "game/basic/Wallet.h"
#include "game/camera/CameraScript.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/AnalyticTracker.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Interior {

namespace {
const Platform::ComponentRegistration<InteriorManager, BuyableObject::BuyableObjectManager> registration(
    "InteriorManager");

const int Show = Platform::Animator::StringToHash("show");

// The interior stages with their stored styles and the popup, for --dump-state.
const Platform::StateReportRegistration report("interior", [](const Platform::World& world, nlohmann::json& state) {
  const InteriorManager* interior = world.FindObjectOfType<InteriorManager>();
  // Without an interior manager in the scene the report has no "interior" entry at all.
  if (!interior) return;
  const Platform::PreferenceStore& prefs = world.GetPrefs();
  nlohmann::json stages = nlohmann::json::array();
  for (std::size_t i = 0; i < interior->interiorItems.size(); ++i) {
    const InteriorItem& stage = interior->interiorItems[i];
    nlohmann::json shown = nlohmann::json::array();
    for (std::size_t v = 0; v < stage.showObjects.size(); ++v) {
      bool active = false;
      // One active object is enough to count the variant as shown, so variants sharing objects can
      // be listed together, and a preview shows up here while storedStyle still holds the earlier
      // choice.
      for (const auto& object : stage.showObjects[v].variantObjects) active = active || (object && object->activeSelf());
      if (active) shown.push_back(v);
    }
    const std::string key = Basic::SaveKeyStrings::INTERIOR_OBJECT_STYLE + std::to_string(i);
    // A stage with no stored choice reports null, which keeps it apart from a stage that stored
    // style 0.
    stages.push_back({{"storedStyle", prefs.HasKey(key) ? nlohmann::json(prefs.GetInt(key)) : nlohmann::json()},
                      {"shownVariants", std::move(shown)}});
  }
  state["interior"] = {{"level", interior->CurrentLevel()},
                       {"popupShown", interior->PopupShown()},
                       {"stages", std::move(stages)}};
});
}  // namespace

void InteriorManager::Describe(Platform::ComponentFields<InteriorManager>& fields) {
  fields.Inject("_tutorialManager", &InteriorManager::_tutorialManager)
      .Field("popupAnimator", &InteriorManager::popupAnimator)
      .Field("interiorPopupUIItems", &InteriorManager::interiorPopupUIItems)
      .Field("interiorItems", &InteriorManager::interiorItems)
      .Method("ChooseVariant", &InteriorManager::ChooseVariant)
      .Method("BuyButton", &InteriorManager::BuyButton)
      .Method("ClosePopup", &InteriorManager::ClosePopup);
}

std::string InteriorManager::GetPricesSaveKey() const { return Basic::SaveKeyStrings::INTERIOR_AREA_PRICE; }
std::string InteriorManager::GetLevelSaveKey() const { return Basic::SaveKeyStrings::INTERIOR_AREA_LEVEL; }
std::string InteriorManager::StyleKey(std::int32_t stage) const {
  return Basic::SaveKeyStrings::INTERIOR_OBJECT_STYLE + std::to_string(stage);
}

InteriorItem* InteriorManager::Stage(std::int32_t index) {
  // The signed test comes before the cast: −1, which CurrentStage gives before the first purchase,
  // would turn into a huge index.
  if (index >= 0 && index < static_cast<std::int32_t>(interiorItems.size())) {
    return &interiorItems[static_cast<std::size_t>(index)];
  }
  Platform::Log::ComponentError(*this, "No interiorItems/" + std::to_string(index),
                                "ask for 0 … " + std::to_string(interiorItems.size()) +
                                    " - 1, one per interiorItems entry in the scene");
  return nullptr;
}

// ---- Start-up and purchases --------------------------------------------------------

void InteriorManager::AfterInit() {
  _cameraScript = GetWorld().FindObjectOfType<Camera::CameraScript>();
  const Platform::PreferenceStore& prefs = GetWorld().GetPrefs();
  for (std::size_t i = 0; i < interiorItems.size(); ++i) {
    const auto stage = static_cast<std::int32_t>(i);
    if (!prefs.HasKey(StyleKey(stage))) continue;  // the scene's arrangement stays
    interiorItems[i].currentStyle = prefs.GetInt(StyleKey(stage));
    ChangeVariant(stage, interiorItems[i].currentStyle);
  }
  // Also for a stage bought without a style: its way on is never lost.
  ShowNextButton();
}

void InteriorManager::AfterBuy() {
  SetPopupShown(true);
  if (const InteriorItem* stage = Stage(CurrentStage())) {
    // Stops at the shorter list: four variants and three slots fill three slots, three variants
    // and four slots leave the last slot untouched.
    for (std::size_t i = 0; i < stage->showObjects.size() && i < interiorPopupUIItems.size(); ++i) {
      const InteriorVariant& variant = stage->showObjects[i];
      const InteriorPopupUIItem& slot = interiorPopupUIItems[i];
      if (slot.variantIcon) slot.variantIcon->sprite = variant.spriteIcon;
      if (variant.price > 0 && slot.priceText) slot.priceText->SetText(std::to_string(variant.price));
    }
  }
  if (_cameraScript) _cameraScript->SetZoom(POPUP_ZOOM, POPUP_ZOOM_INTERVAL, -1.0f);
  UI::AnalyticTracker::GATrack("2_Floor_" + std::to_string(CurrentLevel()));
}

// ---- The popup ------------------------------------------------------------------

void InteriorManager::ChooseVariant(std::int32_t styleID) {
  if (CurrentStage() < 0) return;  // nothing bought yet: no stage to preview
  ChangeVariant(CurrentStage(), styleID);
}

void InteriorManager::BuyButton(std::int32_t id) {
  const std::int32_t k = CurrentStage();
  // Before the first purchase Stage(−1) would log an error for what is a normal state; this leaves
  // quietly.
  if (k < 0) return;
  InteriorItem* stage = Stage(k);
  if (!stage) return;
  if (id < 0 || id >= static_cast<std::int32_t>(stage->showObjects.size())) {
    Platform::Log::ComponentError(*this, "Stage " + std::to_string(k) + " has no variant " + std::to_string(id),
                                  "ask for one of its " + std::to_string(stage->showObjects.size()) + " showObjects");
    return;
  }
  const std::int32_t variantPrice = stage->showObjects[static_cast<std::size_t>(id)].price;
  // A balance equal to the price is enough: 50 coins buy a variant costing 50. The test precedes
  // UseMoney, so a refused purchase changes neither the money nor the stored style.
  if (!_wallet || _wallet->getMoney() < variantPrice) return;  // the popup stays open
  _wallet->UseMoney(variantPrice);
  // The id is both the style number and the index into showObjects, so what is stored here can be
  // handed to ChangeVariant at start-up as it is.
  GetWorld().GetPrefs().SetInt(StyleKey(k), id);
  stage->currentStyle = id;
  // Needed even after a preview, since the bought variant need not be the one previewed last.
  ChangeVariant(k, id);
  ShowNextButton();
  ProposeSteps(_tutorialManager.Get(), {Tutorial::TutorialStepName::ChooseFloor, Tutorial::TutorialStepName::BuyRMCroissant});
  SetPopupShown(false);
  ZoomBack();
}

void InteriorManager::ClosePopup() {
  SetPopupShown(false);
  // Closed without a purchase, the camera would otherwise stay zoomed out.
  ZoomBack();
}

// The animator's flag is the only record of the popup's state here, so without an animator the
// popup counts as closed.
bool InteriorManager::PopupShown() const { return popupAnimator && popupAnimator->GetBool(Show); }

void InteriorManager::SetPopupShown(bool shown) {
  if (popupAnimator) popupAnimator->SetBool(Show, shown);
}

void InteriorManager::ZoomBack() {
  if (_cameraScript) _cameraScript->SetZoom(1.0f, BACK_ZOOM_INTERVAL, -1.0f);
}

// ---- Variants ---------------------------------------------------------------------

void InteriorManager::ChangeVariant(std::int32_t objectID, std::int32_t styleID) {
  InteriorItem* stage = Stage(objectID);
  if (!stage) return;
  // A style the stage does not have (a damaged save, a wrong button) leaves its look as it is.
  if (styleID < 0 || styleID >= static_cast<std::int32_t>(stage->showObjects.size())) {
    Platform::Log::ComponentError(*this, "Stage " + std::to_string(objectID) + " has no variant " + std::to_string(styleID),
                                  "ask for one of its " + std::to_string(stage->showObjects.size()) + " showObjects");
    return;
  }
  // Hides all variants first and shows the chosen one last, so an object listed in two variants
  // stays visible when the chosen one uses it; the other order would hide it.
  for (const InteriorVariant& variant : stage->showObjects) Basic::SetObjectsActive(variant.variantObjects, false);
  Basic::SetObjectsActive(stage->showObjects[static_cast<std::size_t>(styleID)].variantObjects, true);
}

void InteriorManager::ShowNextButton() {
  // At level 0 CurrentStage is −1, and Stage would log an error at each start-up before the first
  // purchase.
  if (CurrentLevel() == 0) return;
  if (const InteriorItem* stage = Stage(CurrentStage())) Basic::SetObjectsActive(stage->showAfterBuy, true);
}

}  // namespace GAME::Interior
