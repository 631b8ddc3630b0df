/*
 * Registers the capsule collider with its three fields and leaves the world shape to WorldCapsule.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<CapsuleCollider, Collider> registration("CapsuleCollider");
}

void CapsuleCollider::Describe(ComponentFields<CapsuleCollider>& fields) {
  fields.Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

// Direction's numeric values serve as the axis index, so renumbering them would turn the capsule.
Shape CapsuleCollider::WorldShape() const { return WorldCapsule(radius, height, static_cast<int>(direction.value())); }

}  // namespace Platform
