#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Animator;
}

namespace GAME::UI {

// Opens and closes a list of panels by index, each through the boolean
// "show" of its animator. Entry points for screen buttons.
class PopupManager : public Platform::Component {
 public:
  std::vector<Platform::Ref<Platform::Animator>> popupsAnimator;  // one per panel

  // Opens panel id; an id outside the list is a scene error and opens nothing.
  void ShowPopup(std::int32_t id);
  // Closes the panel opened last.
  void Close();
  std::int32_t CurrentPopupID() const { return _currentPopupID; }

  static void Describe(Platform::ComponentFields<PopupManager>& fields);

 private:
  Platform::Animator* PopupAnimator(std::int32_t id) const;

  std::int32_t _currentPopupID = 0;
};

}  // namespace GAME::UI
