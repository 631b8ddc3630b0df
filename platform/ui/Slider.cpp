/*
 * Turns drags into slider values and reports the changes. Update takes a dragged share from the
 * input and passes it to SetValue, which clamps, compares and then notifies; SetValueWithoutNotify
 * clamps the same way but skips the listeners.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Slider> registration("Slider");
}

void Slider::Describe(ComponentFields<Slider>& fields) {
  fields.Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("anchor", &Slider::anchor)
      .Field("size", &Slider::size)
      .Field("color", &Slider::color)
      .Field("interactable", &Slider::interactable)
      .Field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Clamped(float candidate) const {
  // A NaN or infinite candidate yields the current value.
  if (!std::isfinite(candidate)) return value;
  // std::clamp needs ordered bounds, and minValue may be the larger one: 12 in a range of 10 to 0
  // becomes 10.
  return std::clamp(candidate, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

void Slider::SetValue(float newValue) {
  const float clamped = Clamped(newValue);
  if (clamped == value) return;
  value = clamped;
  onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) { value = Clamped(newValue); }

void Slider::Update() {
  if (!interactable) return;
  if (const std::optional<float> share = GetWorld().GetInput().SliderDragged(gameObject().name())) {
    SetValue(minValue + *share * (maxValue - minValue));
  }
}

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  if (range == 0.0f) return 0.0f;
  // A reversed range flips both signs: 7.5 in 10 to 0 gives -2.5 / -10 = 0.25.
  return std::clamp((value - minValue) / range, 0.0f, 1.0f);
}

}  // namespace Platform
