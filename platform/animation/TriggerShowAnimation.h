#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {

class Animator;
class GameObject;

// Shows a content object for a while each time a trigger of an Animator
// fires (a loading screen's "show", a label's "in"); a trigger fired again
// while shown starts the time anew, and hideTrigger, when set, hides it at
// once. The content is hidden otherwise, so nothing of it is drawn or pressed.
class TriggerShowAnimation : public Component {
 public:
  Ref<GameObject> content;       // what shows; set in the scene (not this object)
  Ref<Animator> animator;        // the object's own Animator when not set
  std::string trigger = "show";  // read once, on Awake
  std::string hideTrigger;       // read once, on Awake; fired, hides the content at once; empty: none
  float duration = 1.0f;         // [s of game time, > 0] shown per trigger

  bool shown() const { return _timeLeft > 0.0f; }

  void Awake() override;
  void LateUpdate() override;

  static void Describe(ComponentFields<TriggerShowAnimation>& fields);

 private:
  void Apply(bool show);

  int _triggerId = 0;      // trigger's id, looked at every frame
  int _hideTriggerId = 0;  // the same for hideTrigger
  int _seenTriggers = 0;   // triggers of the name fired before the last look
  int _seenHides = 0;      // the same for hideTrigger
  float _timeLeft = 0.0f;  // [s]
};

}  // namespace Platform
