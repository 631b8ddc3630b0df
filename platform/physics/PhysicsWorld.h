#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Shape.h"
#include "platform/physics/SpatialHashGrid.h"

namespace Platform {

class Component;
class World;

// Physics-lite: the registered colliders of one world, their overlaps and
// the trigger entered/left events, and queries for the character controller.
//
// Broad phase: a sparse uniform grid (SpatialHashGrid). Every collider sits in
// the cells its bounds touch; a collider whose bounds cover too many cells
// (a floor of a whole level) is kept on a short list tested against every
// moving collider instead. Each step compares every collider's transform
// version and fields with what it holds; a static collider is re-inserted
// only when they changed, a moving one changes cells only when it crosses a
// cell border. Only moving colliders look for partners, so the search grows
// with the moving colliders and their contacts, and static trigger volumes
// among themselves cost nothing.
//
// Determinism: pairs and events are ordered by the colliders' registration
// numbers, never by addresses.
class PhysicsWorld {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // One physics step, after the FixedUpdates: re-reads the transforms, finds
  // the overlaps that began and ended since the last step and sends the
  // events: first every leave, then every entry, each sorted by the pair;
  // for a pair (a, b) a receives its event before b. An event is skipped
  // when one of its colliders left physics during an earlier callback.
  void Step();

  // ---- Queries ---------------------------------------------------------------
  // Queries see every collider where the last step left it, or where it was
  // when the first query after that step ran (which re-reads the transforms),
  // or after its own controller's Move.

  // Colliders that overlap the sphere, in registration order, into results
  // (cleared first). Controllers with detectCollisions off are not found.
  void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers = true);

  // A collider near a query box, with what the physics world holds of it.
  struct Candidate {
    Collider* collider = nullptr;
    Shape shape;                    // world shape as of the last re-read
    const Component* body = nullptr;  // the body it moves with, or nullptr
    bool trigger = false;
  };
  // Colliders whose bounds touch bounds, in registration order, into results
  // (cleared first); the same ones OverlapSphere would consider.
  void QueryBounds(const Bounds& bounds, std::vector<Candidate>& results);

  // Re-reads every collider's transform and fields now.
  void SyncTransforms();
  // Re-reads one collider now (a controller after its move).
  void SyncCollider(Collider& collider);

  std::size_t colliderCount() const { return _slots.size() - _freeSlots.size(); }
  // Overlapping pairs that report events, as of the last step.
  std::size_t contactCount() const { return _previous.size(); }

  // ---- Used by colliders and bodies ------------------------------------------
  void Register(Collider& collider);
  // Drops the collider and, silently, its overlaps.
  void Unregister(Collider& collider);
  // A Rigidbody or CharacterController was enabled or disabled: the colliders
  // below it may change between static and moving.
  void BodyChanged(Component& body);

 private:
  // A registered collider, split in three: what the pair search reads of
  // every candidate sits packed in _probe, what it reads of the few whose
  // bounds touch in _hot, the rest here.
  struct Slot {
    Collider* collider = nullptr;  // nullptr while free
    const Transform* transform = nullptr;  // the collider's own, fixed for its life
    // The body's transform, only compared: the collider stays attached while it
    // sits at or below it. The body itself reports being switched off (BodyChanged).
    const Transform* bodyTransform = nullptr;
    std::uint64_t version = 0;     // world version of the transform the shape was read at
    ColliderParams params;
    Shape shape;
    CellRange cells;
  };
  // Two to a cache line. In the grid its bounds give its cells: their lowest
  // one is the grid cell of bounds.min.
  struct alignas(32) Probe {
    Bounds bounds;
    bool moving = false;  // false while the slot is free
    bool trigger = false;
    bool detects = true;
  };
  struct Hot {
    std::uint64_t serial = 0;         // 0 while the slot is free
    const Component* body = nullptr;  // only compared: colliders of one body never pair
    bool inGrid = false;  // false: on _oversized
  };
  // Overlapping pair, serialA < serialB.
  struct Pair {
    std::uint64_t serialA = 0;
    std::uint64_t serialB = 0;
    std::uint32_t slotA = 0;
    std::uint32_t slotB = 0;
  };
  static bool Before(const Pair& x, const Pair& y) {
    return x.serialA != y.serialA ? x.serialA < y.serialA : x.serialB < y.serialB;
  }
  struct Event {
    Pair pair;
    bool entered = false;
  };

  void SyncIfStale();
  void Sync(std::uint32_t slot);
  void Classify(std::uint32_t slot);
  void Place(std::uint32_t slot);
  void Unplace(std::uint32_t slot);
  void FindPairs();
  void Consider(std::uint32_t a, std::uint32_t b);
  void CollectEvents();
  void Dispatch();
  // visit(slot) for every registered collider whose bounds touch bounds, once each.
  template <class Visit>
  void ForEachNear(const Bounds& bounds, Visit&& visit);

  World& _world;
  SpatialHashGrid _grid;
  std::vector<Slot> _slots;
  std::vector<Probe> _probe;  // parallel to _slots
  std::vector<Hot> _hot;      // parallel to _slots
  std::vector<std::uint32_t> _freeSlots;
  std::vector<std::uint32_t> _oversized;  // slots too large for the grid, in insertion order
  std::uint64_t _nextSerial = 0;
  std::vector<Pair> _previous;  // overlaps of the last step, sorted
  std::vector<Pair> _current;
  std::vector<std::uint32_t> _began;  // indices into _current of the pairs new this step
  std::vector<Event> _events;
  std::uint64_t _stepCount = 0;
  std::uint64_t _syncedAtStep = ~std::uint64_t{0};
};

}  // namespace Platform
