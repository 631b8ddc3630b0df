/*
 * Flips a switch on a press of its object's name. Update hands the press to Press, which checks
 * that it is allowed, and SetIsOn stores and reports the new state.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Toggle> registration("Toggle");
}

void Toggle::Describe(ComponentFields<Toggle>& fields) {
  fields.Field("isOn", &Toggle::isOn)
      .Field("anchor", &Toggle::anchor)
      .Field("size", &Toggle::size)
      .Field("color", &Toggle::color)
      .Field("interactable", &Toggle::interactable)
      .Field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool value) {
  if (isOn == value) return;
  // Stored before listeners run, so one that reads isOn, or sets the same value again, finds it
  // settled.
  isOn = value;
  onValueChanged.Invoke(value);
}

bool Toggle::Press() {
  if (!isActiveAndEnabled() || !interactable) return false;
  SetIsOn(!isOn);
  return true;
}

void Toggle::Update() {
  if (GetWorld().GetInput().ButtonPressed(gameObject().name())) Press();
}

}  // namespace Platform
