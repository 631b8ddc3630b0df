#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Platform {
class Image;
}

namespace Lumora::UI {

// A segmented bar: the inner bar shows a value at once, the middle bar
// trails behind and catches up after a pause, and the mask shows the
// division picture for the number of segments. The bar's object switches on
// with a value above 0 and off once the trailing layer has reached 0.
class HealthBarUI : public Platform::Component {
 public:
  Platform::Ref<Platform::Image> innerBar;   // filled at once
  Platform::Ref<Platform::Image> middleBar;  // the trailing layer
  Platform::Ref<Platform::Image> mask;       // shows the division picture
  float relaxTime = 0.4f;      // [s] pause before the trailing layer moves
  float animationTime = 0.3f;  // [s] length of its move
  bool animate = true;         // false: it jumps at the end of the pause
  std::vector<std::string> maskSprites;  // division picture by segment count − 1

  // ceil(maxHealth / healthInBar) segments of healthInBar each [> 0]: the
  // mask shows that division, the whole bar is the maximum raised to whole
  // segments, and the bar is filled to maxHealth.
  void SetMaxHealth(float maxHealth, float healthInBar);
  void SetValue(float value);
  // v is the fill, 0 … 1: the inner bar takes it at once, the trailing layer
  // after the pause.
  void SetNormalizedValue(float v);

  float maxHealth() const { return _maxHealth; }
  // The trailing layer's target fill.
  float middleValue() const { return _middleValue; }

  void Update() override;

  static void Describe(Platform::ComponentFields<HealthBarUI>& fields);

 private:
  void SetMiddleFill(float fill);
  // At the end of the trailing move.
  void Settle();

  float _t = 0.0f;            // [s] pause and move still to come
  float _middleValue = 0.0f;  // the trailing layer's target fill
  float _startValue = 0.0f;   // its fill when the move began
  float _maxHealth = 1.0f;    // the value of a full bar
};

}  // namespace Lumora::UI
