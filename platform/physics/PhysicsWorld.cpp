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

// [bytes] A collider's own settings, past what every collider has (a box's,
// a capsule's), that reading its shape takes too.
constexpr std::size_t kColliderSettings = 64;

// Asks the cache for every line of the bytes at object: a read of most of
// an object would otherwise wait on each of its lines in turn.
void PrefetchBytes(const void* object, std::size_t bytes) {
  const char* begin = static_cast<const char*>(object);
  for (std::size_t at = 0; at < bytes; at += 64) __builtin_prefetch(begin + at);
  __builtin_prefetch(begin + bytes - 1);
}

// One bit per slot: which slots wait for something, visited in slot order.
class SlotBits {
 public:
  void Resize(std::size_t slots) { _words.resize((slots + 63) / 64, 0); }
  void Set(std::uint32_t slot) { _words[slot / 64] |= std::uint64_t{1} << (slot % 64); }
  void Reset(std::uint32_t slot) { _words[slot / 64] &= ~(std::uint64_t{1} << (slot % 64)); }
  bool Test(std::uint32_t slot) const { return (_words[slot / 64] >> (slot % 64)) & 1u; }
  // Appends the set slots in order to slots and clears them all.
  void TakeAll(std::vector<std::uint32_t>& slots) {
    for (std::size_t word = 0; word < _words.size(); ++word) {
      for (std::uint64_t bits = _words[word]; bits != 0; bits &= bits - 1) {
        slots.push_back(static_cast<std::uint32_t>(64 * word) + static_cast<std::uint32_t>(__builtin_ctzll(bits)));
      }
      _words[word] = 0;
    }
  }

 private:
  std::vector<std::uint64_t> _words;
};

}  // namespace

// Broad phase: a sparse uniform grid (SpatialHashGrid). Every collider sits
// in the cells its bounds touch; one whose bounds cover too many cells (a
// floor of a whole level) is kept on a short list tested against every
// searching collider instead. A collider told of a change is read again
// before the next step or query; a moving one changes cells only when it
// crosses a cell border.
//
// Only what changed searches: a collider whose shape, settings or body
// changed since the last step (dirty) looks for its partners, a static one
// for moving partners only; every overlap between two unchanged colliders
// stands as it was. A step thus visits what moved and what it touches.
//
// The registered colliders are split in three parallel arrays: what the pair
// search reads of every candidate sits packed in _probe, what it reads of the
// few whose bounds touch in _hot, the rest in _slots. Slots are kept in an
// order along a space-filling curve through the grid's cells (sorted again
// once many colliders joined), so the colliders a search meets, and the
// searches one after another, mostly touch memory the last one touched.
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
  };
  // Two to a cache line. In the grid its bounds give its cells: their lowest
  // one is the grid cell of bounds.min.
  struct alignas(32) Probe {
    Bounds bounds;
    bool moving = false;  // false while the slot is free
    bool trigger = false;
    bool detects = true;
    bool dirty = false;  // changed since the last step: searches at the next (also in _dirtyBits)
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
  void MarkDirty(std::uint32_t slot);
  void Place(std::uint32_t slot);
  void Unplace(std::uint32_t slot);
  void Reorder();
  void FindPairs();
  void Search(std::uint32_t slot);
  // Whether dirty slot a leaves the pair with b alone: itself, two static
  // colliders, or b is dirty too and searches first.
  bool Skips(std::uint32_t a, std::uint32_t b) const {
    const Probe& self = _probe[a];
    const Probe& other = _probe[b];
    return (b == a) | !(self.moving | other.moving) | (other.dirty & (b < a));
  }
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
  // Slots to read again. Kept apart from the slots, so that telling of a
  // change touches nothing of them, and read in slot order.
  SlotBits _changedBits;
  std::vector<std::uint32_t> _changed;  // the slots being read again, in order
  // Dirty slots, and free ones freed since the last step: the overlaps of the
  // last step that stand are those that involve neither.
  SlotBits _dirtyBits;
  std::vector<std::uint32_t> _dirty;  // the dirty slots of this step, in order
  std::size_t _registeredSinceOrder = 0;  // registrations since the slots were last sorted
  std::uint64_t _nextSerial = 0;
  std::vector<Pair> _previous;  // overlaps of the last step, sorted
  std::vector<Pair> _current;
  std::vector<Pair> _carried;  // overlaps of the last step between unchanged colliders, sorted
  std::vector<Pair> _found;    // overlaps the searches of this step found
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
    _changedBits.Resize(_slots.size());
    _dirtyBits.Resize(_slots.size());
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
  MarkDirty(index);
  ++_registeredSinceOrder;
}

void PhysicsWorld::Impl::Unregister(Collider& collider) {
  if (collider._serial == 0) return;
  const std::uint32_t index = collider._slot;
  Unplace(index);
  _changedBits.Reset(index);
  _slots[index] = Slot{};
  _probe[index] = Probe{};
  _hot[index] = Hot{};
  _dirtyBits.Set(index);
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
  if (_hot[index].body == body) return;
  _hot[index].body = body;
  _probe[index].moving = body != nullptr;
  MarkDirty(index);
}

void PhysicsWorld::Impl::MarkDirty(std::uint32_t index) {
  Probe& probe = _probe[index];
  if (probe.dirty) return;
  probe.dirty = true;
  _dirtyBits.Set(index);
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
  if (collider._serial == 0 || _changedBits.Test(collider._slot)) return;
  _changedBits.Set(collider._slot);
  _changed.push_back(collider._slot);
}

void PhysicsWorld::Impl::SyncChanged() {
  // Reading a collider changes no transform, so nothing joins while this
  // runs. In the order of the changes, which mostly follows the heap.
  const std::size_t count = _changed.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Slots, colliders and transforms lie scattered: ask for the slots further
    // ahead, then for the colliders and transforms they name. Reading one
    // takes most of its lines, so every line is asked for.
    if (i + 2 * kPrefetchDistance < count) {
      const std::uint32_t further = _changed[i + 2 * kPrefetchDistance];
      PrefetchBytes(&_slots[further], sizeof(Slot));
      __builtin_prefetch(&_probe[further]);
      __builtin_prefetch(&_hot[further]);
    }
    if (i + kPrefetchDistance < count) {
      const Slot& ahead = _slots[_changed[i + kPrefetchDistance]];
      if (ahead.collider) {
        PrefetchBytes(ahead.collider, sizeof(Collider) + kColliderSettings);
        PrefetchBytes(ahead.transform, sizeof(Transform));
      }
    }
    const std::uint32_t index = _changed[i];
    if (!_changedBits.Test(index)) continue;  // freed since, or read already
    _changedBits.Reset(index);
    Sync(index);
  }
  _changed.clear();
}

void PhysicsWorld::Impl::SyncCollider(Collider& collider) {
  if (!collider.registered()) return;
  _changedBits.Reset(collider._slot);
  Sync(collider._slot);
}

void PhysicsWorld::Impl::Sync(std::uint32_t index) {
  Slot& slot = _slots[index];
  Probe& probe = _probe[index];
  Collider& collider = *slot.collider;
  // Moved out from under its body (IsChildOf compares addresses only).
  if (probe.moving && !slot.transform->IsChildOf(*slot.bodyTransform)) Classify(index);
  const bool trigger = collider.IsTriggerShape();
  const bool detects = collider.DetectsCollisions();
  if (trigger != probe.trigger || detects != probe.detects) {
    probe.trigger = trigger;
    probe.detects = detects;
    MarkDirty(index);
  }
  const std::uint64_t version = slot.transform->worldVersion();
  const ColliderParams params = collider.Params();
  if (version == slot.version && params == slot.params) return;
  // A static collider that moved may have been put under a body.
  if (!probe.moving) Classify(index);
  MarkDirty(index);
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
  // Once half the colliders or more joined since, they are sorted again.
  if (_registeredSinceOrder > 0 && 2 * _registeredSinceOrder >= colliderCount()) Reorder();
  FindPairs();
  CollectEvents();
  _previous.swap(_current);
  Dispatch();
}

void PhysicsWorld::Impl::Reorder() {
  // Runs right after SyncChanged: no slot waits to be read again.
  _registeredSinceOrder = 0;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> order;  // curve position, old slot
  order.reserve(colliderCount());
  for (std::uint32_t i = 0; i < _slots.size(); ++i) {
    if (_hot[i].serial != 0) order.emplace_back(SpatialHashGrid::CurveOrder(_slots[i].cells.min), i);
  }
  std::sort(order.begin(), order.end());
  constexpr std::uint32_t kFree = ~std::uint32_t{0};
  std::vector<std::uint32_t> renumber(_slots.size(), kFree);
  std::vector<Slot> slots(order.size());
  std::vector<Probe> probe(order.size());
  std::vector<Hot> hot(order.size());
  for (std::uint32_t k = 0; k < order.size(); ++k) {
    const std::uint32_t old = order[k].second;
    renumber[old] = k;
    slots[k] = std::move(_slots[old]);
    probe[k] = _probe[old];
    hot[k] = _hot[old];
    slots[k].collider->_slot = k;
  }
  _slots.swap(slots);
  _probe.swap(probe);
  _hot.swap(hot);
  _freeSlots.clear();
  _changedBits = SlotBits();
  _changedBits.Resize(_slots.size());
  _dirtyBits = SlotBits();
  _dirtyBits.Resize(_slots.size());
  _grid = SpatialHashGrid(kCellSize);
  for (std::uint32_t k = 0; k < _slots.size(); ++k) {
    if (_probe[k].dirty) _dirtyBits.Set(k);
    if (_hot[k].inGrid) _grid.Insert(k, _slots[k].cells);
  }
  for (std::uint32_t& slot : _oversized) slot = renumber[slot];
  // An overlap of a collider that left physics is dropped silently anyway.
  std::size_t kept = 0;
  for (const Pair& pair : _previous) {
    const std::uint32_t a = renumber[pair.slotA];
    const std::uint32_t b = renumber[pair.slotB];
    if (a != kFree && b != kFree) _previous[kept++] = {pair.serialA, pair.serialB, a, b};
  }
  _previous.resize(kept);
}

void PhysicsWorld::Impl::FindPairs() {
  // The overlaps between colliders that did not change stand.
  _carried.clear();
  for (const Pair& pair : _previous) {
    if (!_dirtyBits.Test(pair.slotA) && !_dirtyBits.Test(pair.slotB)) _carried.push_back(pair);
  }
  _dirty.clear();
  _dirtyBits.TakeAll(_dirty);
  std::erase_if(_dirty, [this](std::uint32_t slot) { return _hot[slot].serial == 0; });  // freed
  _found.clear();
  const std::size_t count = _dirty.size();
  for (std::size_t k = 0; k < count; ++k) {
    // The cell lookups wait on memory: ask for the cells of a collider a few ahead.
    if (k + kPrefetchDistance < count && _hot[_dirty[k + kPrefetchDistance]].inGrid) {
      _grid.Prefetch(_slots[_dirty[k + kPrefetchDistance]].cells);
    }
    Search(_dirty[k]);
  }
  for (const std::uint32_t slot : _dirty) _probe[slot].dirty = false;
  // A lambda, not the function pointer, so the comparison inlines.
  const auto before = [](const Pair& x, const Pair& y) { return Before(x, y); };
  std::sort(_found.begin(), _found.end(), before);
  _current.resize(_carried.size() + _found.size());
  std::merge(_carried.begin(), _carried.end(), _found.begin(), _found.end(), _current.begin(), before);
}

void PhysicsWorld::Impl::Search(std::uint32_t i) {
  const Probe& self = _probe[i];
  if (!self.detects) return;
  if (!_hot[i].inGrid) {
    for (std::uint32_t j = 0; j < _slots.size(); ++j) {
      if (_hot[j].serial != 0 && !Skips(i, j)) Consider(i, j);
    }
    return;
  }
  const CellRange& cells = _slots[i].cells;
  _grid.ForEach(cells, [&](std::uint32_t j, const glm::ivec3& cell) {
    const Probe& other = _probe[j];
    // Most candidates fail here at random, so the tests are combined without branches.
    const Bounds& a = self.bounds;
    const Bounds& b = other.bounds;
    const bool touch = (a.min.x <= b.max.x) & (b.min.x <= a.max.x) & (a.min.y <= b.max.y) & (b.min.y <= a.max.y) &
                       (a.min.z <= b.max.z) & (b.min.z <= a.max.z);
    if (Skips(i, j) | !touch) return;
    // Their first common cell; where cell is its own first one it is also theirs.
    if (cell != cells.min && cell != glm::max(cells.min, _grid.CellOf(other.bounds.min))) return;
    Consider(i, j);
  });
  for (const std::uint32_t j : _oversized) {
    if (!Skips(i, j)) Consider(i, j);
  }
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
    _found.push_back({serialA, serialB, a, b});
  } else {
    _found.push_back({serialB, serialA, b, a});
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
