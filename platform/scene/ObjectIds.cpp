/*
 * Finds game objects by id through an open-addressed hash table with linear probing. Add and Find
 * both go through Probe, which walks from the hash's low bits to the matching slot or the first
 * free one. That walk ends on an unknown id only because Add grows the table before it can fill
 * up.
 */
#include "platform/scene/ObjectIds.h"

#include <functional>

namespace Platform {

namespace {
constexpr std::size_t kFirstSlots = 16;

std::uint32_t TagOf(std::size_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

// Slots enough for count ids at three quarters full.
std::size_t SlotsFor(std::size_t count) {
  // 12 ids fit in 16 slots (16 / 4 * 3 = 12); a 13th needs 32.
  std::size_t slots = kFirstSlots;
  while (slots / 4 * 3 < count) slots *= 2;
  return slots;
}
}  // namespace

void ObjectIds::Reserve(std::size_t count) {
  _entries.reserve(count);
  if (SlotsFor(count) > _slots.size()) Rehash(SlotsFor(count));
}

bool ObjectIds::Add(std::string_view id, GameObject& object) {
  // A table without slots takes this branch too (0 <= 0), so Probe below has at least 16 slots to
  // mask with.
  if (_slots.size() / 4 * 3 <= _entries.size()) Rehash(SlotsFor(_entries.size() + 1));
  const std::size_t hash = std::hash<std::string_view>{}(id);
  // Taken after the rehash, which replaces the slots and would leave an earlier reference
  // dangling.
  Slot& slot = _slots[Probe(id, hash)];
  if (slot.entry != 0) return false;
  _entries.push_back({id, &object, hash});
  slot = {static_cast<std::uint32_t>(_entries.size()), TagOf(hash)};
  return true;
}

GameObject* ObjectIds::Find(std::string_view id) const {
  if (_slots.empty()) return nullptr;
  const Slot& slot = _slots[Probe(id, std::hash<std::string_view>{}(id))];
  return slot.entry == 0 ? nullptr : _entries[slot.entry - 1].object;
}

std::size_t ObjectIds::Probe(std::string_view id, std::size_t hash) const {
  const std::size_t mask = _slots.size() - 1;
  const std::uint32_t tag = TagOf(hash);
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = _slots[at];
    if (slot.entry == 0) return at;
    if (slot.tag == tag && _entries[slot.entry - 1].id == id) return at;
  }
}

void ObjectIds::Rehash(std::size_t slots) {
  _slots.assign(slots, Slot{});
  const std::size_t mask = slots - 1;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    // The stored hash saves reading the id again, and no ids are compared because Add let no
    // duplicate in.
    std::size_t at = _entries[i].hash & mask;
    while (_slots[at].entry != 0) at = (at + 1) & mask;
    _slots[at] = {static_cast<std::uint32_t>(i + 1), TagOf(_entries[i].hash)};
  }
}

}  // namespace Platform
