#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneEvent.h"

namespace Platform {

// An on/off switch on the screen. A tap, click or scripted press of its
// object's name flips it (when enabled, active and interactable). Listeners
// hear of a change only: setting the state it already has notifies no one.
class Toggle : public Component {
 public:
  bool isOn = true;
  Vector2 anchor{0.5f, 0.5f};    // centre, 0 … 1 across the safe area from the top left
  Vector2 size{96.0f, 48.0f};    // [px of a 720 px high screen]
  Color color{0.25f, 0.7f, 0.35f, 1.0f};  // of the "on" state
  bool interactable = true;
  SceneEvent<bool> onValueChanged;

  // Sets the state; onValueChanged runs when it changed.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value) { isOn = value; }
  // Flips the state as a tap would; false when it cannot be pressed.
  bool Press();

  void Update() override;

  static void Describe(ComponentFields<Toggle>& fields);
};

}  // namespace Platform
