#pragma once

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace Platform {

// Sunlight: shines along its object's forward (+z) with one colour and
// strength everywhere, plus a flat ambient term so faces turned away from it
// stay readable. The window uses the first active one.
class DirectionalLight : public Component {
 public:
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  float intensity = 0.6f;                   // [≥ 0] multiplies color
  Color ambient{0.4f, 0.4f, 0.4f, 1.0f};   // added to every face, lit or not

  // Unit vector the light travels along.
  Vector3 direction() const;

  static void Describe(ComponentFields<DirectionalLight>& fields);
};

}  // namespace Platform
