/*
 * Passes the popup hooks on to scene events and arms the confirmation slider at each showing,
 * since the slider keeps its callbacks until the next Init. The push callback gives a light haptic
 * tap.
 */
#include "lumora/ui/ScenePopUp.h"

#include "lumora/ui/ConfirmationSliderUI.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/Haptics.h"

namespace Lumora::UI {

namespace {
const Platform::ComponentRegistration<ScenePopUp, PopUpBase> registration("ScenePopUp");
}

void ScenePopUp::Describe(Platform::ComponentFields<ScenePopUp>& fields) {
  fields.Field("onBeforeShow", &ScenePopUp::onBeforeShow)
      .Field("onBeforeHide", &ScenePopUp::onBeforeHide)
      .Field("confirmationSlider", &ScenePopUp::confirmationSlider)
      .Field("onConfirmed", &ScenePopUp::onConfirmed);
}

void ScenePopUp::BeforeShow() {
  onBeforeShow.Invoke();
  if (ConfirmationSliderUI* slider = confirmationSlider.Get()) {
    // The slider may outlive this popup.
    const Platform::Ref<ScenePopUp> self(this);
    slider->Init(
        [self] {
          if (ScenePopUp* popUp = self.Get()) {
            // onConfirmed runs before Hide, so its handlers run while the popup is still shown.
            // With the back button blocked, Hide does nothing and the popup stays open after the
            // confirmation.
            popUp->onConfirmed.Invoke();
            popUp->Hide();
          }
        },
        [self] {
          if (ScenePopUp* popUp = self.Get()) popUp->GetWorld().GetHaptics().LightImpact();
        });
  }
}

void ScenePopUp::BeforeHide() { onBeforeHide.Invoke(); }

}  // namespace Lumora::UI
