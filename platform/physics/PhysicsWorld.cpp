#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/WorldInternals.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Overlap.h"
#include "platform/physics/Rigidbody.h"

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

PhysicsWorld::PhysicsWorld(World& world) : _world(world), _grid(kCellSize) {}

PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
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

void PhysicsWorld::Unregister(Collider& collider) {
  if (collider._serial == 0) return;
  const std::uint32_t index = collider._slot;
  Unplace(index);
  _slots[index] = Slot{};
  _probe[index] = Probe{};
  _hot[index] = Hot{};
  _freeSlots.push_back(index);
  collider._serial = 0;
}

void PhysicsWorld::BodyChanged(Component& body) {
  for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>(true)) {
    if (collider->registered()) Classify(collider->_slot);
  }
}

void PhysicsWorld::Classify(std::uint32_t index) {
  Component* body = FindBody(*_slots[index].collider);
  _slots[index].bodyTransform = body ? &body->transform() : nullptr;
  _hot[index].body = body;
  _probe[index].moving = body != nullptr;
}

// ---- Shapes in the grid ------------------------------------------------------

// Puts the slot's current shape into the grid (or the oversized list).
void PhysicsWorld::Place(std::uint32_t index) {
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

void PhysicsWorld::Unplace(std::uint32_t index) {
  if (_hot[index].inGrid) {
    _grid.Remove(index, _slots[index].cells);
  } else {
    std::erase(_oversized, index);
  }
}

void PhysicsWorld::SyncIfStale() {
  if (_syncedAtStep != _stepCount) SyncTransforms();
}

void PhysicsWorld::SyncTransforms() {
  const auto count = static_cast<std::uint32_t>(_slots.size());
  for (std::uint32_t i = 0; i < count; ++i) {
    // Colliders and transforms lie scattered on the heap: ask for those a few
    // ahead. A transform's world cache sits at its end.
    if (i + kPrefetchDistance < count && _slots[i + kPrefetchDistance].collider) {
      const Slot& ahead = _slots[i + kPrefetchDistance];
      __builtin_prefetch(ahead.collider);
      __builtin_prefetch(reinterpret_cast<const char*>(ahead.transform + 1) - 1);
    }
    if (_slots[i].collider) Sync(i);
  }
  _syncedAtStep = _stepCount;
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  if (collider.registered()) Sync(collider._slot);
}

void PhysicsWorld::Sync(std::uint32_t index) {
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

void PhysicsWorld::Step() {
  SyncTransforms();
  FindPairs();
  CollectEvents();
  _previous.swap(_current);
  Dispatch();
  ++_stepCount;
}

void PhysicsWorld::FindPairs() {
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

void PhysicsWorld::Consider(std::uint32_t a, std::uint32_t b) {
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

void PhysicsWorld::CollectEvents() {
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

void PhysicsWorld::Dispatch() {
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
void PhysicsWorld::ForEachNear(const Bounds& bounds, Visit&& visit) {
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

void PhysicsWorld::OverlapSphere(Vector3 center, float radius, std::vector<Collider*>& results, bool includeTriggers) {
  results.clear();
  SyncIfStale();
  const Shape sphere = Sphere{center, std::max(radius, 0.0f)};
  ForEachNear(BoundsOf(sphere), [&](std::uint32_t j) {
    const Probe& probe = _probe[j];
    if (!probe.detects || (probe.trigger && !includeTriggers)) return;
    if (Overlaps(sphere, _slots[j].shape)) results.push_back(_slots[j].collider);
  });
  std::sort(results.begin(), results.end(),
            [](const Collider* x, const Collider* y) { return x->_serial < y->_serial; });
}

void PhysicsWorld::QueryBounds(const Bounds& bounds, std::vector<Candidate>& results) {
  results.clear();
  SyncIfStale();
  ForEachNear(bounds, [&](std::uint32_t j) {
    const Probe& probe = _probe[j];
    if (!probe.detects) return;
    results.push_back({_slots[j].collider, _slots[j].shape, _hot[j].body, probe.trigger});
  });
  std::sort(results.begin(), results.end(),
            [](const Candidate& x, const Candidate& y) { return x.collider->_serial < y.collider->_serial; });
}

}  // namespace Platform
