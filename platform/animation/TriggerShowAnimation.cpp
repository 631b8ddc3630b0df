/*
 * Shows a content object for a set time after a trigger fires, by comparing the Animator's running
 * trigger counts with those seen at the last look. Awake takes the starting counts and hides the
 * content; LateUpdate handles a hide first, then a show, then the countdown. When both triggers
 * fired since the last look, the content therefore ends up shown.
 */
#include "platform/animation/TriggerShowAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<TriggerShowAnimation> registration("TriggerShowAnimation");
}

void TriggerShowAnimation::Describe(ComponentFields<TriggerShowAnimation>& fields) {
  fields.Field("content", &TriggerShowAnimation::content)
      .Field("animator", &TriggerShowAnimation::animator)
      .Field("trigger", &TriggerShowAnimation::trigger)
      .Field("hideTrigger", &TriggerShowAnimation::hideTrigger)
      .Field("duration", &TriggerShowAnimation::duration);
}

void TriggerShowAnimation::Awake() {
  _triggerId = Animator::StringToHash(trigger);
  _hideTriggerId = Animator::StringToHash(hideTrigger);
  if (!animator) animator = GetComponent<Animator>();
  if (!animator) Log::ComponentError(*this, "No Animator", "set animator in the scene or add one to its object");
  if (content.Get() == &gameObject()) {
    Log::ComponentError(*this, "It cannot hide its own object", "set content to a child object in the scene");
    content = nullptr;
  }
  if (!content) Log::ComponentError(*this, "Nothing to show", "set content in the scene");
  // Triggers fired before this component woke up are old news.
  _seenTriggers = animator ? animator->TriggerCount(_triggerId) : 0;
  // An empty hideTrigger counts as 0 here and in LateUpdate, so it never registers as a new
  // firing.
  _seenHides = animator && !hideTrigger.empty() ? animator->TriggerCount(_hideTriggerId) : 0;
  Apply(false);
}

void TriggerShowAnimation::LateUpdate() {
  // Counted rather than read: the Animator consumes its triggers in its own
  // LateUpdate, which may run before this one.
  const int hides = animator && !hideTrigger.empty() ? animator->TriggerCount(_hideTriggerId) : 0;
  if (hides > _seenHides) {
    _seenHides = hides;
    _timeLeft = 0.0f;
    Apply(false);
  }
  const int fired = animator ? animator->TriggerCount(_triggerId) : 0;
  if (fired > _seenTriggers) {
    // Catching up to the full count folds several firings into one showing: seen 2 and fired 5
    // gives a single run of duration, not three.
    _seenTriggers = fired;
    _timeLeft = duration;
    Apply(true);
    // Returning here leaves the new time whole for this frame. With duration 1 and frames of 0.25
    // s, the content hides in the fourth frame after this one.
    return;
  }
  // Nothing is running, so the content is left alone; a duration of 0 would stop here as well and
  // never reach the hide below, hence the need for a positive one.
  if (_timeLeft <= 0.0f) return;
  _timeLeft -= GetWorld().GetTime().deltaTime();
  if (_timeLeft <= 0.0f) Apply(false);
}

void TriggerShowAnimation::Apply(bool show) {
  if (GameObject* shownPart = content.Get()) shownPart->SetActive(show);
}

}  // namespace Platform
