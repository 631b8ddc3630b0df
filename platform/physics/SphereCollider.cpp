/*
 * Gives a ball collider its radius field and its world-space sphere.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<SphereCollider, Collider> registration("SphereCollider");
}

void SphereCollider::Describe(ComponentFields<SphereCollider>& fields) {
  fields.Field("radius", &SphereCollider::radius);
}

Shape SphereCollider::WorldShape() const {
  const Transform& t = transform();
  const Vector3 scale = glm::abs(t.lossyScale());
  // Radius 0.5 under scale (1, -2, 1) gives 1: mirroring does not matter, and a negative radius
  // counts as 0.
  return Sphere{t.TransformPoint(center), std::max(radius.value(), 0.0f) * std::max({scale.x, scale.y, scale.z})};
}

}  // namespace Platform
