#pragma once

#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Platform {

// A kinematic capsule mover, upright along the object's y axis. Move slides
// it along solid (non-trigger) colliders and lets it stand on floors; trigger
// volumes see it as a moving solid capsule. isTrigger is ignored.
class CharacterController : public Collider {
 public:
  CharacterController() { center = Vector3(0.0f, 1.0f, 0.0f); }

  Setting<float> radius{*this, 0.5f};  // [units, > 0]
  Setting<float> height{*this, 2.0f};  // [units] end to end, caps included
  // Whether other controllers, trigger volumes and queries see this one; its
  // own moves collide either way.
  Setting<bool> detectCollisions{*this, true};
  // Whether Move pushes the capsule out of colliders it already overlaps
  // (one moved onto it, or it was placed inside). Off, Move only keeps it from
  // sinking deeper.
  bool enableOverlapRecovery = true;

  static void Describe(ComponentFields<CharacterController>& fields);

  // Moves by motion [units, world space] in sub-steps of at most half the
  // radius; after each, the capsule is pushed out of every solid collider it
  // penetrates: off walls along the contact normal, which keeps the motion
  // along them, off ground (normal y > 0.7) straight up, so it stands on
  // floors and walkable slopes. Colliders of its own body are ignored.
  // Logs an error and does nothing while the controller is inactive.
  void Move(Vector3 motion);
  // Whether the last Move touched something below: a contact normal with y > 0.7.
  bool isGrounded() const { return _grounded; }
  // [units/s] distance the last Move actually covered over the frame time of that move.
  Vector3 velocity() const { return _velocity; }

  Shape WorldShape() const override { return WorldCapsule(radius, height, 1); }
  void OnEnable() override;
  void OnDisable() override;

 protected:
  bool IsTriggerShape() const override { return false; }
  bool DetectsCollisions() const override { return detectCollisions; }
  ColliderParams Params() const override { return {center, Vector3(radius.value(), height.value(), 0.0f), 1}; }

 private:
  // Pushes capsule out of the candidates; `resting` holds the depths to keep
  // (overlap recovery off), or is empty.
  void Resolve(Capsule& capsule, const std::vector<float>& resting);

  bool _grounded = false;
  Vector3 _velocity{0.0f};
  // Reused by every Move so that moving allocates nothing once warmed up.
  std::vector<PhysicsWorld::Candidate> _candidates;
  std::vector<float> _resting;
};

}  // namespace Platform
