#include "platform/core/ComponentIndex.h"

#include <typeinfo>

#include "platform/core/Component.h"

namespace Platform {

namespace {
template <class Entries, class Key>
auto Find(Entries& entries, Key key) {
  return std::lower_bound(entries.begin(), entries.end(), key,
                          [](const auto& entry, const Key& k) { return entry.key < k; });
}
}  // namespace

void ComponentIndex::Add(Component& component, Key key) {
  auto [at, isNew] = _byType.try_emplace(typeid(component), nullptr);
  if (isNew) {
    _buckets.push_back(std::make_unique<Bucket>());
    at->second = _buckets.back().get();
  }
  std::vector<Entry>& entries = at->second->entries;
  // Mostly the newest object's: the last place.
  if (entries.empty() || entries.back().key < key) {
    entries.push_back({key, &component});
  } else {
    entries.insert(Find(entries, key), {key, &component});
  }
}

void ComponentIndex::Remove(const Component& component, Key key) {
  const auto bucket = _byType.find(typeid(component));
  if (bucket == _byType.end()) return;
  std::vector<Entry>& entries = bucket->second->entries;
  const auto found = Find(entries, key);
  if (found == entries.end() || found->key != key || found->component != &component) return;
  found->component = nullptr;
  if (bucket->second->holes++ == 0) _withHoles.push_back(bucket->second);
}

void ComponentIndex::Compact() {
  for (Bucket* bucket : _withHoles) {
    std::erase_if(bucket->entries, [](const Entry& entry) { return entry.component == nullptr; });
    bucket->holes = 0;
  }
  _withHoles.clear();
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::BucketsOf(std::type_index query,
                                                                             TypeTest isQuery) const {
  Answer& answer = _answers[query];
  const auto decide = [&](std::size_t index) {
    const Bucket& bucket = *_buckets[index];
    for (const Entry& entry : bucket.entries) {
      if (!entry.component) continue;
      if (isQuery(*entry.component)) answer.buckets.push_back(&bucket);
      return true;
    }
    return false;
  };
  std::erase_if(answer.untested, decide);
  for (; answer.tested < _buckets.size(); ++answer.tested) {
    if (!decide(answer.tested)) answer.untested.push_back(answer.tested);
  }
  return answer.buckets;
}

}  // namespace Platform
