#pragma once

#include <type_traits>

#include "lumora/idle_arcade/IProgressUI.h"
#include "lumora/idle_arcade/ITimerZone.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::IdleArcade {

// A floor zone that acts once a character has stood in it for timeToTrigger
// seconds; the progress display fills meanwhile. A character is any object
// whose collider carries a TTrigger. Leaving (any character) cancels and
// empties the display; the action comes again only after a new entry.
//
// Needs a trigger volume on its object. Concrete zones name the action and
// register their fields after the ones of DescribeTimerButton.
template <class TTrigger, class TProgressUI>
class TimerButton : public Platform::Component, public ITimerZone {
  static_assert(std::is_base_of_v<IProgressUI, TProgressUI>, "the display shows progress");

 public:
  Platform::Ref<TProgressUI> progressUI;  // may be absent
  float timeToTrigger = 1.0f;             // [s]

  float Progress() const override { return _progress; }
  bool Counting() const override { return _triggered; }
  bool Processing() const override { return false; }

  void OnTriggerEnter(Platform::Collider& other) override {
    TTrigger* character = other.gameObject().template GetComponent<TTrigger>();
    if (!character) return;
    _t = 0.0f;
    _characterTrigger = character;
    _triggered = true;
  }

  void OnTriggerExit(Platform::Collider& other) override {
    if (!other.gameObject().template GetComponent<TTrigger>()) return;
    _triggered = false;
    SetProgress(0.0f);
  }

  void Update() override {
    if (!_triggered) return;
    _t += GetWorld().GetTime().deltaTime();
    if (_t < timeToTrigger) {
      SetProgress(_t / timeToTrigger);
      return;
    }
    _triggered = false;
    SetProgress(1.0f);
    // The character may have gone without leaving (destroyed inside).
    if (TTrigger* character = _characterTrigger.Get()) DoAction(*character);
  }

 protected:
  virtual void DoAction(TTrigger& other) = 0;

  template <class Derived>
  static void DescribeTimerButton(Platform::ComponentFields<Derived>& fields) {
    fields.Field("progressUI", static_cast<Platform::Ref<TProgressUI> Derived::*>(&TimerButton::progressUI))
        .Field("timeToTrigger", static_cast<float Derived::*>(&TimerButton::timeToTrigger));
  }

 private:
  void SetProgress(float progress) {
    _progress = progress;
    if (TProgressUI* display = progressUI.Get()) display->SetProgress(progress);
  }

  float _t = 0.0f;  // [s] in the zone
  bool _triggered = false;
  Platform::Ref<TTrigger> _characterTrigger;
  float _progress = 0.0f;
};

}  // namespace Lumora::IdleArcade
