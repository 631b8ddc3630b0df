#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Platform {

class Component;

// A world's components by type, so that looking them up by type costs what
// is found, not the size of the scene. Each exact type keeps its components
// in scene order (objects in the order they joined the world, then the
// components of one object in the order they were added); a lookup by a
// base type or an interface merges the lists of the exact types that are one.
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

  void Add(Component& component, Key key);
  // Nothing when it is not indexed. Leaves a hole that Compact closes.
  void Remove(const Component& component, Key key);
  // Closes the holes of removals; lookups skip them until then.
  void Compact();

  // visit(component) for every indexed component that is a `query` (tested
  // with isQuery) in scene order; visit returns false to stop.
  template <class Visit>
  void ForEach(std::type_index query, TypeTest isQuery, Visit&& visit) const {
    const std::vector<const Bucket*>& buckets = BucketsOf(query, isQuery);
    if (buckets.size() == 1) {
      for (const Entry& entry : buckets.front()->entries) {
        if (entry.component && !visit(*entry.component)) return;
      }
      return;
    }
    if (buckets.empty()) return;
    // Several exact types: their entries in one scene order.
    std::vector<const Entry*> merged;
    for (const Bucket* bucket : buckets) {
      for (const Entry& entry : bucket->entries) {
        if (entry.component) merged.push_back(&entry);
      }
    }
    std::sort(merged.begin(), merged.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
    for (const Entry* entry : merged) {
      if (!visit(*entry->component)) return;
    }
  }

  // The first indexed `query` in scene order that accept(component) takes, or nullptr.
  template <class Accept>
  Component* First(std::type_index query, TypeTest isQuery, Accept&& accept) const {
    const Entry* first = nullptr;
    for (const Bucket* bucket : BucketsOf(query, isQuery)) {
      for (const Entry& entry : bucket->entries) {
        if (first && first->key < entry.key) break;  // this type has nothing earlier
        if (entry.component && accept(*entry.component)) {
          first = &entry;
          break;
        }
      }
    }
    return first ? first->component : nullptr;
  }

 private:
  struct Entry {
    Key key;
    Component* component;  // nullptr: a hole
  };
  struct Bucket {
    std::vector<Entry> entries;  // sorted by key
    std::size_t holes = 0;
  };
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
