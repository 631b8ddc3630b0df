/*
 * Each Update asks the input whether the name of the button's object was pressed and passes a hit
 * to Press(), which decides whether onClick runs.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Button> registration("Button");
}

void Button::Describe(ComponentFields<Button>& fields) {
  fields.Field("anchor", &Button::anchor)
      .Field("size", &Button::size)
      .Field("color", &Button::color)
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick);
}

bool Button::Press() {
  // Checked here rather than in Update, so direct callers are held to it too.
  if (!isActiveAndEnabled() || !interactable) return false;
  onClick.Invoke();
  return true;
}

void Button::Update() {
  if (GetWorld().GetInput().ButtonPressed(gameObject().name())) Press();
}

}  // namespace Platform
