#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/GameObject.h"
#include "platform/core/WorldInternals.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SpatialHashGrid.h"

namespace Platform {

namespace {

// [units] About twice a character's width or a typical trigger zone, so most
// colliders touch one or two cells per axis.
constexpr float kCellSize = 4.0f;
// A collider covering more cells than this skips the grid (see the header).
constexpr std::int64_t kMaxGridCells = 1024;
// [slots] How far ahead the pair search prefetches.
constexpr std::uint32_t kPrefetchDistance = 8;

// The nearest enabled Rigidbody or CharacterController on the collider's object or above.
Component* FindBody(const Collider& collider) {
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    const GameObject& object = t->gameObject();
    if (auto* controller = object.GetComponent<CharacterController>(); controller && controller->isActiveAndEnabled()) {
      return controller;
    }
    if (auto* body = object.GetComponent<Rigidbody>(); body && body->isActiveAndEnabled()) return body;
  }
  return nullptr;
}

}  // namespace

// Broad phase: a sparse uniform grid (SpatialHashGrid). Every collider sits
// in the cells its bounds touch; one whose bounds cover too many cells (a
// floor of a whole level) is kept on a short list tested against every
// moving collider instead. A collider told of a change is read again before
// the next step or query; a moving one changes cells only when it crosses a
// cell border. Only moving colliders look for partners.
//
// The registered colliders are split in three parallel arrays: what the pair
// search reads of every candidate sits packed in _probe, what it reads of the
// few whose bounds touch in _hot, the rest in _slots.
class PhysicsWorld::Impl {
 public:
  explicit Impl(World& world) : _world(world), _grid(kCellSize) {}

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Changed(Collider& collider);
  void SyncCollider(Collider& collider);
  void BodyChanged(Component& body);
  void Step();
  void OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers);
  void QueryBounds(const Bounds& bounds, std::vector<Candidate>& results);
  std::size_t colliderCount() const { return _slots.size() - _freeSlots.size(); }
  std::size_t contactCount() const { return _previous.size(); }

 private:
  struct Slot {
    Collider* collider = nullptr;          // nullptr while free
    const Transform* transform = nullptr;  // the collider's own, fixed for its life
    // The body's transform, only compared: the collider stays attached while it
    // sits at or below it. The body itself reports being switched off (BodyChanged).
    const Transform* bodyTransform = nullptr;
    std::uint64_t version = 0;  // world version of the transform the shape was read at
    ColliderParams params;
    Shape shape;
    CellRange cells;
    bool changed = false;  // on _changed, to be read again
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
    bool inGrid = false;              // false: on _oversized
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

  void SyncChanged();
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
  std::vector<std::uint32_t> _changed;    // slots to read again; freed and reused ones are checked
  std::uint64_t _nextSerial = 0;
  std::vector<Pair> _previous;  // overlaps of the last step, sorted
  std::vector<Pair> _current;
  std::vector<std::uint32_t> _began;  // indices into _current of the pairs new this step
  std::vector<Event> _events;
};

PhysicsWorld::PhysicsWorld(World& world) : _impl(std::make_unique<Impl>(world)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step() { _impl->Step(); }
void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers) {
  _impl->OverlapSphere(center, radius, results, includeTriggers);
}
void PhysicsWorld::QueryBounds(const Bounds& bounds, std::vector<Candidate>& results) {
  _impl->QueryBounds(bounds, results);
}
std::size_t PhysicsWorld::colliderCount() const { return _impl->colliderCount(); }
std::size_t PhysicsWorld::contactCount() const { return _impl->contactCount(); }
void PhysicsWorld::Register(Collider& collider) { _impl->Register(collider); }
void PhysicsWorld::Unregister(Collider& collider) { _impl->Unregister(collider); }
void PhysicsWorld::Changed(Collider& collider) { _impl->Changed(collider); }
void PhysicsWorld::SyncCollider(Collider& collider) { _impl->SyncCollider(collider); }
void PhysicsWorld::BodyChanged(Component& body) { _impl->BodyChanged(body); }

// ---- Registration ------------------------------------------------------------

void PhysicsWorld::Impl::Register(Collider& collider) {
  if (collider._serial != 0) return;
  std::uint32_t index;
  if (!_freeSlots.empty()) {
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = static_cast<std::uint32_t>(_slots.size());
    _slots.emplace_back();
    _probe.emplace_back();
    _hot.emplace_back();
  }
  Slot& slot = _slots[index];
  Probe& probe = _probe[index];
  Hot& hot = _hot[index];
  slot = Slot{};
  probe = Probe{};
  hot = Hot{};
  slot.collider = &collider;
  slot.transform = &collider.transform();
  hot.serial = ++_nextSerial;
  collider._slot = index;
  collider._serial = hot.serial;
  Classify(index);
  slot.version = collider.transform().worldVersion();
  slot.params = collider.Params();
  probe.trigger = collider.IsTriggerShape();
  probe.detects = collider.DetectsCollisions();
  slot.shape = collider.WorldShape();
  Place(index);
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
  if (collider._serial == 0) return;
  const std::uint32_t index = collider._slot;
  Unplace(index);
  _slots[index] = Slot{};
  _probe[index] = Probe{};
  _hot[index] = Hot{};
  _freeSlots.push_back(index);
  collider._serial = 0;
}

void PhysicsWorld::Impl::BodyChanged(Component& body) {
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->registered()) Classify(collider->_slot);
  }
}

void PhysicsWorld::Impl::Classify(std::uint32_t index) {
  Component* body = FindBody(*_slots[index].collider);
  _slots[index].bodyTransform = body ? &body->transform() : nullptr;
  _hot[index].body = body;
  _probe[index].moving = body != nullptr;
}

// ---- Shapes in the grid ------------------------------------------------------

// Puts the slot's current shape into the grid (or the oversized list).
void PhysicsWorld::Impl::Place(std::uint32_t index) {
  Slot& slot = _slots[index];
  Hot& hot = _hot[index];
  _probe[index].bounds = BoundsOf(slot.shape);
  slot.cells = _grid.RangeOf(_probe[index].bounds);
  hot.inGrid = slot.cells.Count() <= kMaxGridCells;
  if (hot.inGrid) {
    _grid.Insert(index, slot.cells);
  } else {
    _oversized.push_back(index);
  }
}

void PhysicsWorld::Impl::Unplace(std::uint32_t index) {
  if (_hot[index].inGrid) {
    _grid.Remove(index, _slots[index].cells);
  } else {
    std::erase(_oversized, index);
  }
}

void PhysicsWorld::Impl::Changed(Collider& collider) {
  if (collider._serial == 0) return;
  Slot& slot = _slots[collider._slot];
  if (slot.changed) return;
  slot.changed = true;
  _changed.push_back(collider._slot);
}

void PhysicsWorld::Impl::SyncChanged() {
  // Reading a collider changes no transform, so nothing joins while this runs.
  const std::size_t count = _changed.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Colliders and transforms lie scattered on the heap: ask for those a few
    // ahead. A transform's world cache sits at its end.
    if (i + kPrefetchDistance < count) {
      const Slot& ahead = _slots[_changed[i + kPrefetchDistance]];
      if (ahead.collider) {
        __builtin_prefetch(ahead.collider);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform + 1) - 1);
      }
    }
    const std::uint32_t index = _changed[i];
    Slot& slot = _slots[index];
    if (!slot.changed) continue;  // freed since, or read already
    slot.changed = false;
    Sync(index);
  }
  _changed.clear();
}

void PhysicsWorld::Impl::SyncCollider(Collider& collider) {
  if (!collider.registered()) return;
  _slots[collider._slot].changed = false;
  Sync(collider._slot);
}

void PhysicsWorld::Impl::Sync(std::uint32_t index) {
  Slot& slot = _slots[index];
  Probe& probe = _probe[index];
  Collider& collider = *slot.collider;
  // Moved out from under its body (IsChildOf compares addresses only).
  if (probe.moving && !slot.transform->IsChildOf(*slot.bodyTransform)) Classify(index);
  probe.trigger = collider.IsTriggerShape();
  probe.detects = collider.DetectsCollisions();
  const std::uint64_t version = slot.transform->worldVersion();
  const ColliderParams params = collider.Params();
  if (version == slot.version && params == slot.params) return;
  // A static collider that moved may have been put under a body.
  if (!probe.moving) Classify(index);
  slot.version = version;
  slot.params = params;
  slot.shape = collider.WorldShape();
  const Bounds bounds = BoundsOf(slot.shape);
  const CellRange cells = _grid.RangeOf(bounds);
  if (_hot[index].inGrid && cells.Count() <= kMaxGridCells) {
    // Mostly it stays within its cells or crosses one border.
    if (cells != slot.cells) _grid.Move(index, slot.cells, cells);
    probe.bounds = bounds;
    slot.cells = cells;
    return;
  }
  Unplace(index);
  Place(index);
}

// ---- Step ----------------------------------------------------------------------

void PhysicsWorld::Impl::Step() {
  SyncChanged();
  FindPairs();
  CollectEvents();
  _previous.swap(_current);
  Dispatch();
}

void PhysicsWorld::Impl::FindPairs() {
  _current.clear();
  const auto count = static_cast<std::uint32_t>(_slots.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    // The cell lookups wait on memory: ask for the cells of a collider a few ahead.
    if (i + kPrefetchDistance < count && _probe[i + kPrefetchDistance].moving) {
      _grid.Prefetch(_slots[i + kPrefetchDistance].cells);
    }
    const Probe& self = _probe[i];
    if (!self.moving || !self.detects) continue;  // free slots are not moving
    if (_hot[i].inGrid) {
      const CellRange& cells = _slots[i].cells;
      _grid.ForEach(cells, [&](std::uint32_t j, const glm::ivec3& cell) {
        const Probe& other = _probe[j];
        // Itself, or the other one looks for this pair. Most candidates fail
        // here at random, so the tests are combined without branches.
        const bool skip = other.moving & (j <= i);
        const Bounds& a = self.bounds;
        const Bounds& b = other.bounds;
        const bool touch = (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) &
                           (b.min.y <= a.max.y) & (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
        if (skip | !touch) return;
        // Their first common cell; where cell is its own first one it is also theirs.
        if (cell != cells.min && cell != glm::max(cells.min, _grid.CellOf(other.bounds.min))) return;
        Consider(i, j);
      });
      // Moving oversized colliders look for their own partners below.
      for (const std::uint32_t j : _oversized) {
        if (!_probe[j].moving) Consider(i, j);
      }
    } else {
      for (std::uint32_t j = 0; j < count; ++j) {
        if (j == i || _hot[j].serial == 0) continue;
        if (_probe[j].moving && !_hot[j].inGrid && j < i) continue;
        Consider(i, j);
      }
    }
  }
  // A lambda, not the function pointer, so the comparison inlines.
  std::sort(_current.begin(), _current.end(), [](const Pair& x, const Pair& y) { return Before(x, y); });
}

void PhysicsWorld::Impl::Consider(std::uint32_t a, std::uint32_t b) {
  const Probe& self = _probe[a];
  const Probe& other = _probe[b];
  if (!other.detects || (!self.trigger && !other.trigger)) return;
  if (other.moving && _hot[a].body == _hot[b].body) return;  // parts of one body
  if (!self.bounds.Overlaps(other.bounds) || !Overlaps(_slots[a].shape, _slots[b].shape)) return;
  const std::uint64_t serialA = _hot[a].serial;
  const std::uint64_t serialB = _hot[b].serial;
  if (serialA < serialB) {
    _current.push_back({serialA, serialB, a, b});
  } else {
    _current.push_back({serialB, serialA, b, a});
  }
}

void PhysicsWorld::Impl::CollectEvents() {
  _events.clear();
  // A pair of the last step whose collider left physics since is dropped silently.
  const auto stillRegistered = [this](const Pair& pair) {
    return _hot[pair.slotA].serial == pair.serialA && _hot[pair.slotB].serial == pair.serialB;
  };
  _began.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < _previous.size() || j < _current.size()) {
    if (j == _current.size() || (i < _previous.size() && Before(_previous[i], _current[j]))) {
      if (stillRegistered(_previous[i])) _events.push_back({_previous[i], false});
      ++i;
    } else if (i == _previous.size() || Before(_current[j], _previous[i])) {
      _began.push_back(static_cast<std::uint32_t>(j));
      ++j;
    } else {
      ++i;
      ++j;
    }
  }
  for (const std::uint32_t index : _began) _events.push_back({_current[index], true});
}

void PhysicsWorld::Impl::Dispatch() {
  // Callbacks may switch colliders off or register new ones: check each
  // collider again before every delivery. A collider always leaves physics
  // before it is freed, so its slot tells whether it still lives.
  std::vector<Event> events;
  events.swap(_events);
  const auto live = [this](std::uint32_t slot, std::uint64_t serial) -> Collider* {
    return _hot[slot].serial == serial ? _slots[slot].collider : nullptr;
  };
  for (const Event& event : events) {
    const Pair& pair = event.pair;
    Collider* a = live(pair.slotA, pair.serialA);
    Collider* b = live(pair.slotB, pair.serialB);
    if (!a || !b) continue;
    WorldInternals::SendTrigger(_world, *a, *b, event.entered);
    a = live(pair.slotA, pair.serialA);
    b = live(pair.slotB, pair.serialB);
    if (!a || !b) continue;
    WorldInternals::SendTrigger(_world, *b, *a, event.entered);
  }
  events.clear();
  _events.swap(events);  // keep the capacity
}

// ---- Queries -------------------------------------------------------------------

template <class Visit>
void PhysicsWorld::Impl::ForEachNear(const Bounds& bounds, Visit&& visit) {
  const CellRange range = _grid.RangeOf(bounds);
  if (range.Count() > kMaxGridCells) {
    for (std::uint32_t j = 0; j < _hot.size(); ++j) {
      if (_hot[j].serial != 0 && _probe[j].bounds.Overlaps(bounds)) visit(j);
    }
    return;
  }
  _grid.ForEach(range, [&](std::uint32_t j, const glm::ivec3& cell) {
    const Bounds& other = _probe[j].bounds;
    if (!other.Overlaps(bounds)) return;
    if (cell != glm::max(range.min, _grid.CellOf(other.min))) return;  // their first common cell
    visit(j);
  });
  for (const std::uint32_t j : _oversized) {
    if (_probe[j].bounds.Overlaps(bounds)) visit(j);
  }
}

void PhysicsWorld::Impl::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers) {
  results.clear();
  SyncChanged();
  const Shape sphere = Sphere{center, std::max(radius, 0.0f)};
  ForEachNear(BoundsOf(sphere), [&](std::uint32_t j) {
    const Probe& probe = _probe[j];
    if (!probe.detects || (probe.trigger && !includeTriggers)) return;
    if (Overlaps(sphere, _slots[j].shape)) results.push_back(_slots[j].collider);
  });
  std::sort(results.begin(), results.end(),
            [](const Collider* x, const Collider* y) { return x->_serial < y->_serial; });
}

void PhysicsWorld::Impl::QueryBounds(const Bounds& bounds, std::vector<Candidate>& results) {
  results.clear();
  SyncChanged();
  ForEachNear(bounds, [&](std::uint32_t j) {
    const Probe& probe = _probe[j];
    if (!probe.detects) return;
    results.push_back({_slots[j].collider, _slots[j].shape, _hot[j].body, probe.trigger});
  });
  std::sort(results.begin(), results.end(),
            [](const Candidate& x, const Candidate& y) { return x.collider->_serial < y.collider->_serial; });
}

}  // namespace Platform
