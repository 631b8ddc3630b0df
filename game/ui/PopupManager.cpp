/*
 * Switches panels by setting the "show" boolean of the animator at a given index. ShowPopup and
 * Close both look the animator up through PopupAnimator, and _currentPopupID carries the index
 * from one to the other.
 */
#include "game/ui/PopupManager.h"

#include <string>

#include "game/ui/SettingsUI.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::UI {

namespace {
const Platform::ComponentRegistration<PopupManager> registration("PopupManager");
}

void PopupManager::Describe(Platform::ComponentFields<PopupManager>& fields) {
  fields.Field("popupsAnimator", &PopupManager::popupsAnimator)
      .Method("ShowPopup", &PopupManager::ShowPopup)
      .Method("Close", &PopupManager::Close);
}

// An index outside the list is logged, but an empty slot inside it returns null silently, so
// callers must test the result.
Platform::Animator* PopupManager::PopupAnimator(std::int32_t id) const {
  if (id < 0 || id >= static_cast<std::int32_t>(popupsAnimator.size())) {
    Platform::Log::Error("PopupManager on '" + gameObject().name() + "' has no popup " + std::to_string(id) + " (" +
                         std::to_string(popupsAnimator.size()) + " popups)");
    return nullptr;
  }
  return popupsAnimator[static_cast<std::size_t>(id)].Get();
}

void PopupManager::ShowPopup(std::int32_t id) {
  Platform::Animator* animator = PopupAnimator(id);
  if (!animator) return;
  animator->SetBool(SettingsUI::Show, true);
  // Stored only after a successful opening, so a bad id leaves Close pointing at the panel opened
  // before.
  _currentPopupID = id;
}

// The id is kept after closing, so a repeated call sets the same panel to false again. Before any
// opening it is 0, the first panel.
void PopupManager::Close() {
  if (Platform::Animator* animator = PopupAnimator(_currentPopupID)) animator->SetBool(SettingsUI::Show, false);
}

}  // namespace GAME::UI
