#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/SceneEvent.h"

namespace Platform {

// A horizontal slider or progress bar on the screen: a value between
// minValue and maxValue, drawn as a track filled up to it. Interactable
// sliders follow a drag in the window (Input::DragSlider on their object's
// name, like a scripted press); listeners hear of changes only.
class Slider : public Component {
 public:
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  Vector2 anchor{0.5f, 0.5f};     // centre, 0 … 1 across the safe area from the top left
  Vector2 size{240.0f, 24.0f};    // [px of a 720 px high screen]
  Color color{0.95f, 0.75f, 0.2f, 1.0f};  // of the filled part
  bool interactable = false;      // progress bars are not
  SceneEvent<float> onValueChanged;

  // Clamps to minValue … maxValue; onValueChanged runs when it changed.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // The value as a share of the range, 0 … 1 (0 for an empty range).
  float NormalizedValue() const;

  void Update() override;

  static void Describe(ComponentFields<Slider>& fields);

 private:
  float Clamped(float candidate) const;
};

}  // namespace Platform
