#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneEvent.h"

namespace Platform {

// A screen button. A tap or click on it in the window, or a scripted press of
// its object's name (Input::PressButton), calls onClick, provided the button is
// enabled, its object active, and it is interactable. A TextLabel on the same
// object is drawn as its caption.
class Button : public Component {
 public:
  Vector2 anchor{0.5f, 0.5f};     // centre, 0 … 1 across the safe area from the top left
  Vector2 size{200.0f, 64.0f};    // [px of a 720 px high screen]
  Color color{0.18f, 0.42f, 0.85f, 1.0f};
  bool interactable = true;       // false: drawn greyed, presses are ignored
  SceneEvent<> onClick;

  // Presses the button as a tap would; false when it cannot be pressed.
  bool Press();

  void Update() override;

  static void Describe(ComponentFields<Button>& fields);
};

}  // namespace Platform
