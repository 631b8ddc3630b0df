#pragma once

#include "lumora/ui/PopUpBase.h"
#include "platform/core/Ref.h"
#include "platform/scene/SceneEvent.h"

namespace Lumora::UI {

class ConfirmationSliderUI;

// A library popup set up entirely in the scene: its before-show and
// before-hide hooks run scene-bound calls, and with a confirmation slider it
// asks the player to slide to confirm: a slide past the threshold runs
// onConfirmed and closes the popup.
class ScenePopUp : public PopUpBase {
 public:
  Platform::SceneEvent<> onBeforeShow;
  Platform::SceneEvent<> onBeforeHide;
  Platform::Ref<ConfirmationSliderUI> confirmationSlider;  // may be absent
  Platform::SceneEvent<> onConfirmed;

  static void Describe(Platform::ComponentFields<ScenePopUp>& fields);

 protected:
  void BeforeShow() override;
  void BeforeHide() override;
};

}  // namespace Lumora::UI
