#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {

class Component;

// The components that get one kind of frame callback, in execution order and
// then creation order. Guarded while walked: a component added during a walk
// joins once it is over; one removed leaves a hole that walks skip and that
// the end of the next walk closes.
class FrameList {
 public:
  // A component's place in the list.
  struct Key {
    int order = 0;               // execution order of its type
    std::uint64_t creation = 0;  // creation index within the world
    auto operator<=>(const Key&) const = default;
  };

  void Add(Component& component, Key key);
  // Nothing when it is not listed.
  void Remove(const Component& component, Key key);
  // The listed components and those waiting to join.
  std::size_t size() const { return _members.size() - _holes + _pending.size(); }

  // visit(component) for every member, in order. Members added meanwhile
  // wait for the next walk; removed ones are skipped.
  template <class Visit>
  void Walk(Visit&& visit) {
    const WalkGuard guard(*this);
    const std::size_t count = _members.size();
    Component* const* members = _members.data();
    for (std::size_t i = 0; i < count; ++i) {
      // Asking for a few components ahead hides part of the memory latency.
      if (i + kPrefetchDistance < count) __builtin_prefetch(members[i + kPrefetchDistance]);
      if (Component* component = members[i]) visit(*component);
    }
  }

 private:
  static constexpr std::size_t kPrefetchDistance = 8;
  struct Entry {
    Key key;
    Component* component;
  };
  class WalkGuard {
   public:
    explicit WalkGuard(FrameList& list) : _list(list) { ++_list._walks; }
    ~WalkGuard() {
      if (--_list._walks == 0) _list.Settle();
    }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

   private:
    FrameList& _list;
  };

  // Closes the holes and lets the waiting members join.
  void Settle();
  void Insert(const Entry& entry);

  // Parallel, sorted by key; a walk reads only the members, packed.
  std::vector<Key> _keys;
  std::vector<Component*> _members;  // nullptr: a hole
  std::vector<Entry> _pending;  // added during a walk
  std::size_t _holes = 0;
  int _walks = 0;
};

}  // namespace Platform
