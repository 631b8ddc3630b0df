#pragma once

#include "platform/physics/Collider.h"

namespace Platform {

// A box around center, turned and scaled with the transform.
class BoxCollider : public Collider {
 public:
  Setting<Vector3> size{*this, Vector3(1.0f)};  // [units, ≥ 0] full edge lengths along the local axes

  static void Describe(ComponentFields<BoxCollider>& fields);
  Shape WorldShape() const override;

 protected:
  ColliderParams Params() const override { return {center, size, 0}; }
};

}  // namespace Platform
