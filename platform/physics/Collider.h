#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/Shape.h"

namespace Platform {

template <class T>
class ComponentFields;

// What a collider's world shape depends on besides its transform. When told
// of a change, the physics world compares it to skip rebuilding an unchanged shape.
struct ColliderParams {
  Vector3 center{0.0f};
  Vector3 dimensions{0.0f};  // radius, size or radius/height, by shape
  int axis = 0;
  bool operator==(const ColliderParams&) const = default;
};

// Base of the sphere, box and capsule colliders and of the character controller.
//
// The physics world reads a collider again only when its transform or one of
// its settings changed (it watches both), so a scene full of static volumes
// costs nothing per step.
//
// A collider takes part in physics while it is enabled on an active object:
// it registers with its world's physics in OnEnable and leaves in OnDisable,
// dropping its overlaps without any leave event. Switched on again it counts
// as new, so everything inside is reported as entering at the next step.
//
// A collider moves with the nearest Rigidbody or CharacterController on its
// object or an ancestor; without one it is static. Overlaps are reported for
// pairs with at least one trigger and at least one moving collider; colliders
// of the same body never pair up.
class Collider : public Component, private TransformWatcher {
 public:
  // A field that shapes the collider's overlaps. It reads like a T;
  // assigning it tells the physics world to read the collider again at its
  // next step or query.
  template <class T>
  class Setting {
   public:
    using value_type = T;
    Setting(Collider& owner, T value) : _owner(owner), _value(value) {}
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting& other) { return *this = other._value; }
    Setting& operator=(const T& value) {
      _value = value;
      _owner.SettingChanged();
      return *this;
    }
    operator const T&() const { return _value; }
    const T& value() const { return _value; }
    friend bool operator==(const Setting& a, const T& b) { return a._value == b; }

   private:
    Collider& _owner;
    T _value;
  };

  Setting<bool> isTrigger{*this, false};       // reports overlaps; other colliders and controllers pass through it
  Setting<Vector3> center{*this, Vector3(0.0f)};  // [units] centre of the shape in the object's local space
  // A floor for navigation: the mesh is built on its upward faces. A static
  // solid collider that is not walkable is an obstacle the mesh keeps out of.
  // Read when a scene's meshes are built, not by the physics step.
  bool walkable = false;

  ~Collider() override;

  static void Describe(ComponentFields<Collider>& fields);

  // The shape in world space from the transform as it is now: position,
  // rotation and lossy scale.
  virtual Shape WorldShape() const = 0;
  // Taking part in physics now (enabled on an active object).
  bool registered() const { return _serial != 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // A setting changed: read again at the next step (nothing while not registered).
  void SettingChanged();

  // Whether overlaps with this collider count as trigger overlaps.
  virtual bool IsTriggerShape() const { return isTrigger; }
  // Whether other colliders, controllers and queries see this one.
  virtual bool DetectsCollisions() const { return true; }
  virtual ColliderParams Params() const = 0;

  // The capsule of radius and height [units] along local axis 0/1/2 around
  // center: the radius scales with the larger of the other two scale
  // components, the height with the axis's own; at least a sphere.
  Capsule WorldCapsule(float radius, float height, int axis) const;

 private:
  friend class PhysicsWorld;
  void WorldPoseChanged() override;

  std::uint32_t _slot = 0;    // index in the physics world while registered
  std::uint64_t _serial = 0;  // registration number, 0 while not registered
};

}  // namespace Platform
