/*
 * Copies one boolean of the Animator on the same object to the active state of a content object,
 * in Awake and again in each LateUpdate.
 */
#include "platform/animation/PanelAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<PanelAnimation> registration("PanelAnimation");
}

void PanelAnimation::Describe(ComponentFields<PanelAnimation>& fields) {
  fields.Field("content", &PanelAnimation::content).Field("parameter", &PanelAnimation::parameter);
}

void PanelAnimation::Awake() {
  // The id is looked up once, so changing parameter after Awake has no effect.
  _parameterId = Animator::StringToHash(parameter);
  if (!GetComponent<Animator>()) {
    Log::Error("PanelAnimation on '" + gameObject().name() + "' has no Animator on its object: the panel stays hidden");
  }
  Apply();
}

void PanelAnimation::LateUpdate() { Apply(); }

bool PanelAnimation::Shown() const {
  const Animator* animator = GetComponent<Animator>();
  return animator && animator->GetBool(_parameterId);
}

void PanelAnimation::Apply() {
  if (!content) return;
  const bool shown = Shown();
  // This compares with the content's real state, so a switch made by other code is undone at the
  // next LateUpdate.
  if (content->activeSelf() != shown) content->SetActive(shown);
}

}  // namespace Platform
