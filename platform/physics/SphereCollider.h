#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A ball around center; the radius scales with the largest scale component.
class SphereCollider : public Collider {
 public:
  Setting<float> radius{*this, 0.5f};  // [units, ≥ 0]

  static void Describe(ComponentFields<SphereCollider>& fields);
  Shape WorldShape() const override;

 protected:
  ColliderParams Params() const override { return {center, Vector3(radius.value(), 0.0f, 0.0f), 0}; }
};

}  // namespace Platform
