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

// A floor zone that, after a character has stood in it for a second, starts
// a process on a target and steps it every 0.1 s while the character stays
// and the steps succeed (paying a price coin by coin, moving goods piece by
// piece). A character is any object whose collider carries a TTrigger.
// Leaving (any character) stops the process and empties the display.
//
// Needs a trigger volume on its object. Concrete zones name the action and
// the step and register their fields after the ones of DescribeTimerProcessButton.
template <class TTrigger, class TProgressUI, class TTarget>
class TimerProcessButton : public Platform::Component, public ITimerZone {
  static_assert(std::is_base_of_v<IProgressUI, TProgressUI>, "the display shows progress");

 public:
  static constexpr float TimeToTrigger = 1.0f;  // [s] before the action
  static constexpr float StepTime = 0.1f;       // [s] between two process steps

  Platform::Ref<TProgressUI> progressUI;  // may be absent

  float Progress() const override { return _progress; }
  bool Counting() const override { return _triggered; }
  bool Processing() const override { return _processStarted; }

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
    _processStarted = false;
    SetProgress(0.0f);
  }

  void Update() override {
    const float deltaTime = GetWorld().GetTime().deltaTime();
    if (_triggered) {
      _t += deltaTime;
      if (_t >= TimeToTrigger) {
        _triggered = false;
        TTrigger* character = _characterTrigger.Get();
        _target = character ? DoAction(*character) : nullptr;
        _t = 0.0f;
        SetProgress(1.0f);
        _processStarted = _target != nullptr;
      } else {
        SetProgress(_t);
      }
    }
    if (_processStarted) {
      _t += deltaTime;
      if (_t >= StepTime) {
        _t = 0.0f;
        TTarget* target = _target.Get();
        if (!target || !DoProcess(*target)) _processStarted = false;
      }
    }
  }

 protected:
  // The action after a second in the zone: the target of the process, or
  // nullptr for none (no process starts).
  virtual TTarget* DoAction(TTrigger& other) = 0;
  // One step of the process; false ends it.
  virtual bool DoProcess(TTarget& target) = 0;

  template <class Derived>
  static void DescribeTimerProcessButton(Platform::ComponentFields<Derived>& fields) {
    fields.Field("progressUI", static_cast<Platform::Ref<TProgressUI> Derived::*>(&TimerProcessButton::progressUI));
  }

 private:
  void SetProgress(float progress) {
    _progress = progress;
    if (TProgressUI* display = progressUI.Get()) display->SetProgress(progress);
  }

  float _t = 0.0f;  // [s] in the zone, then since the last step
  bool _triggered = false;
  bool _processStarted = false;
  Platform::Ref<TTrigger> _characterTrigger;
  Platform::Ref<TTarget> _target;
  float _progress = 0.0f;
};

}  // namespace Lumora::IdleArcade
