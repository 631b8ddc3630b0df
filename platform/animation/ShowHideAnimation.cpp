/*
 * Follows one boolean of an Animator and switches a content object on or off when it changes.
 * Awake resolves the parameter id and the animator, then applies the state once; after that each
 * LateUpdate compares the boolean with the last applied state. Opening and closing therefore go
 * through the animator and reach the content at the next LateUpdate.
 */
#include "platform/animation/ShowHideAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<ShowHideAnimation> registration("ShowHideAnimation");
}

void ShowHideAnimation::Describe(ComponentFields<ShowHideAnimation>& fields) {
  fields.Field("content", &ShowHideAnimation::content)
      .Field("animator", &ShowHideAnimation::animator)
      .Field("parameter", &ShowHideAnimation::parameter)
      .Field("closeOnBack", &ShowHideAnimation::closeOnBack);
}

void ShowHideAnimation::Awake() {
  _parameterId = Animator::StringToHash(parameter);
  if (!animator) animator = GetComponent<Animator>();
  if (!animator) Log::ComponentError(*this, "No Animator", "set animator in the scene or add one to its object");
  if (content.Get() == &gameObject()) {
    Log::ComponentError(*this, "It cannot hide its own object", "set content to a child object in the scene");
    // Dropping the reference keeps Apply from switching off the object this component itself sits
    // on.
    content = nullptr;
  } else if (!content) {
    Log::ComponentError(*this, "Nothing to show", "set content in the scene");
  }
  Apply();
}

void ShowHideAnimation::LateUpdate() { Apply(); }

void ShowHideAnimation::Close() {
  // Only the boolean changes here, so shown() stays true, and NewestBackPanel can still return
  // this panel, until Apply runs.
  if (Animator* source = animator.Get()) source->SetBool(_parameterId, false);
}

ShowHideAnimation* ShowHideAnimation::NewestBackPanel(const World& world) {
  ShowHideAnimation* newest = nullptr;
  for (ShowHideAnimation* panel : world.FindObjectsOfType<ShowHideAnimation>()) {
    // The strict comparison means that of two panels shown at the same game time, the one found
    // first wins.
    if (panel->closeOnBack && panel->shown() && (!newest || panel->shownSince() > newest->shownSince())) newest = panel;
  }
  return newest;
}

void ShowHideAnimation::Apply() {
  const Animator* source = animator.Get();
  const bool show = source && source->GetBool(_parameterId);
  // _shown starts without a value, so the first call gets past this even for false and hides
  // content the scene left active. Later calls act only on a change.
  if (_shown == show) return;
  _shown = show;
  if (show) _shownSince = GetWorld().GetTime().time();
  if (GameObject* shownPart = content.Get()) shownPart->SetActive(show);
}

}  // namespace Platform
