#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {

class Component;

// A world's components by type, so that looking them up by type costs what
// is found, not the size of the scene. Each exact type keeps its components
// in scene order (objects in the order they joined the world, then the
// components of one object in the order they were added); a lookup by a
// base type or an interface merges the lists of the exact types that are one.
// Lookups see only the components marked findable, and read nothing of the
// components they pass over.
class ComponentIndex {
 public:
  // A component's place in scene order.
  struct Key {
    std::uint64_t object = 0;     // the order in which its object joined the world
    std::uint64_t component = 0;  // the component's creation index
    auto operator<=>(const Key&) const = default;
  };
  // Whether a component is of the looked-up type (a dynamic_cast).
  using TypeTest = bool (*)(const Component&);

  ComponentIndex() = default;
  ComponentIndex(const ComponentIndex&) = delete;
  ComponentIndex& operator=(const ComponentIndex&) = delete;

  // Added not findable.
  void Add(Component& component, Key key);
  // Nothing when it is not indexed. Leaves a hole that Compact closes.
  void Remove(const Component& component, Key key);
  void SetFindable(const Component& component, Key key, bool findable);
  // Closes the holes of removals; lookups skip them until then.
  void Compact();

  // visit(component) for every findable component that is a `query` (tested
  // with isQuery) in scene order; visit returns false to stop.
  template <class Visit>
  void ForEach(std::type_index query, TypeTest isQuery, Visit&& visit) const {
    const std::vector<const Bucket*>& buckets = BucketsOf(query, isQuery);
    if (buckets.size() == 1) {
      const Bucket& bucket = *buckets.front();
      for (std::size_t i = 0; i < bucket.members.size(); ++i) {
        if (bucket.findable[i] && !visit(*bucket.members[i])) return;
      }
      return;
    }
    if (buckets.empty()) return;
    // Several exact types: their members in one scene order.
    std::vector<std::pair<Key, Component*>> merged;
    for (const Bucket* bucket : buckets) {
      for (std::size_t i = 0; i < bucket->members.size(); ++i) {
        if (bucket->findable[i]) merged.emplace_back(bucket->keys[i], bucket->members[i]);
      }
    }
    std::sort(merged.begin(), merged.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [key, component] : merged) {
      if (!visit(*component)) return;
    }
  }

  // The first findable `query` in scene order, or nullptr.
  Component* First(std::type_index query, TypeTest isQuery) const;

 private:
  // One exact type's components; parallel, sorted by key.
  struct Bucket {
    std::vector<Key> keys;
    std::vector<Component*> members;  // nullptr: a hole
    std::vector<bool> findable;       // false for holes
    std::size_t holes = 0;
  };
  // The bucket and place of an indexed component, or {nullptr, 0}.
  std::pair<Bucket*, std::size_t> Locate(const Component& component, Key key);
  // Which exact types' buckets answer one looked-up type. A bucket is tested
  // through one of its components, so an empty one waits for its first.
  struct Answer {
    std::vector<const Bucket*> buckets;
    std::size_t tested = 0;            // _buckets before this index are decided
    std::vector<std::size_t> untested;  // were empty when looked at
  };

  const std::vector<const Bucket*>& BucketsOf(std::type_index query, TypeTest isQuery) const;

  std::vector<std::unique_ptr<Bucket>> _buckets;  // in the order their types first appeared
  std::unordered_map<std::type_index, Bucket*> _byType;
  std::vector<Bucket*> _withHoles;
  mutable std::unordered_map<std::type_index, Answer> _answers;  // a cache; lookups are const
};

}  // namespace Platform
