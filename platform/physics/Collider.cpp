/*
 * Ties a collider's physics registration to its being enabled and builds world capsules from local
 * settings. OnEnable registers it and then watches the transform, so later pose or setting changes
 * merely notify the physics world, which reads the shape when it next needs it. A nonzero _serial
 * marks the registered state, so OnDisable and the destructor don't both undo the same
 * registration.
 */
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Collider> registration("Collider");
}

void Collider::Describe(ComponentFields<Collider>& fields) {
  fields.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center).Field("walkable", &Collider::walkable);
}

Collider::~Collider() {
  // The world switches every collider off before freeing it; this keeps a
  // subclass that overrides OnDisable without calling it from leaving a
  // dangling registration behind.
  if (_serial != 0) {
    transform().RemoveWatcher(*this);
    GetWorld().GetPhysics().Unregister(*this);
  }
}

void Collider::OnEnable() {
  GetWorld().GetPhysics().Register(*this);
  transform().AddWatcher(*this);
}

void Collider::OnDisable() {
  if (_serial == 0) return;
  transform().RemoveWatcher(*this);
  GetWorld().GetPhysics().Unregister(*this);
}

void Collider::SettingChanged() {
  if (_serial != 0) GetWorld().GetPhysics().Changed(*this);
}

void Collider::WorldPoseChanged() { GetWorld().GetPhysics().Changed(*this); }

Capsule Collider::WorldCapsule(float radius, float height, int axis) const {
  const Transform& t = transform();
  axis = std::clamp(axis, 0, 2);
  // Mirrored objects have negative scale components; without abs they would yield a negative
  // radius.
  const Vector3 scale = glm::abs(t.lossyScale());
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  Vector3 direction{0.0f};
  direction[axis] = 1.0f;
  direction = t.rotation() * direction;

  Capsule capsule;
  capsule.radius = std::max(radius, 0.0f) * across;
  // The height includes both caps: radius 0.5 and height 2 at unit scale give half = 1 - 0.5 =
  // 0.5. At height 0.8 it clamps to 0, and a == b makes a sphere.
  const float half = std::max(0.0f, 0.5f * std::max(height, 0.0f) * scale[axis] - capsule.radius);
  const Vector3 middle = t.TransformPoint(center.value());
  capsule.a = middle - direction * half;
  capsule.b = middle + direction * half;
  return capsule;
}

}  // namespace Platform
