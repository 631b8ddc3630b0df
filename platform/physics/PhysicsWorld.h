#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/Shape.h"

namespace Platform {

class CharacterController;
class Collider;
class Component;
class Rigidbody;
class World;

// Physics-lite: the registered colliders of one world, their overlaps and
// the trigger entered/left events, and queries for the character controller.
//
// Cost: a collider is read again only after its transform or one of its
// settings changed, and only such a collider looks for partners, near it in
// a broad phase (a sparse uniform grid); overlaps between colliders that did
// not change stand as they were. A step thus costs what moved and what it
// touches, and trigger volumes that stand still cost nothing.
//
// Determinism: pairs and events are ordered by the colliders' registration
// numbers, never by addresses.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step, after the FixedUpdates: reads the colliders that
  // changed, finds the overlaps that began and ended since the last step and
  // sends the events: first every leave, then every entry, each sorted by
  // the pair; for a pair (a, b) a receives its event before b. An event is
  // skipped when one of its colliders left physics during an earlier callback.
  void Step();

  // ---- Queries ---------------------------------------------------------------
  // Queries see every collider where it is now.

  // Colliders that overlap the sphere, in registration order, into results
  // (cleared first). Controllers with detectCollisions off are not found.
  void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers = true);

  // A collider near a query box, with what the physics world holds of it.
  struct Candidate {
    Collider* collider = nullptr;
    Shape shape;                      // world shape now
    const Component* body = nullptr;  // the body it moves with, or nullptr
    bool trigger = false;
  };
  // Colliders whose bounds touch bounds, in registration order, into results
  // (cleared first); the same ones OverlapSphere would consider.
  void QueryBounds(const Bounds& bounds, std::vector<Candidate>& results);

  std::size_t colliderCount() const;
  // Overlapping pairs that report events, as of the last step.
  std::size_t contactCount() const;

 private:
  friend class CharacterController;
  friend class Collider;
  friend class Rigidbody;

  // A collider was switched on or off; off drops it and, silently, its overlaps.
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  // Its transform or a setting changed: read again before the next step or query.
  void Changed(Collider& collider);
  // Reads one collider now (a controller after its move).
  void SyncCollider(Collider& collider);
  // A Rigidbody or CharacterController was enabled or disabled: the colliders
  // below it may change between static and moving.
  void BodyChanged(Component& body);

  class Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace Platform
