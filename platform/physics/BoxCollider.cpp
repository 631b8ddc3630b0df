/*
 * Registers the box collider by name and turns its local size into an oriented box in world space.
 */
#include "platform/physics/BoxCollider.h"

#include "platform/core/GameObject.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<BoxCollider, Collider> registration("BoxCollider");
}

void BoxCollider::Describe(ComponentFields<BoxCollider>& fields) { fields.Field("size", &BoxCollider::size); }

Shape BoxCollider::WorldShape() const {
  const Transform& t = transform();
  const Quaternion rotation = t.rotation();
  Box box;
  box.center = t.TransformPoint(center);
  box.axes[0] = rotation * Math::Right;
  box.axes[1] = rotation * Math::Up;
  box.axes[2] = rotation * Math::Forward;
  // A negative size counts as zero, and abs keeps extents positive under mirroring: size 2 at
  // scale -3 gives 3.
  box.halfExtents = 0.5f * glm::abs(glm::max(size.value(), Vector3(0.0f)) * t.lossyScale());
  return box;
}

}  // namespace Platform
