/*
 * Finds the earliest findable component that matches a queried type without testing every
 * component. Each exact type has a bucket of three parallel arrays, sorted by key; a query works
 * out which buckets match, remembers that, and compares their first findable members. Remove
 * leaves a hole that keeps its key, so the order stays searchable until Compact closes the gaps.
 */
#include "platform/core/ComponentIndex.h"

#include <typeinfo>

#include "platform/core/Component.h"

namespace Platform {

void ComponentIndex::Add(Component& component, Key key) {
  auto [at, isNew] = _byType.try_emplace(typeid(component), nullptr);
  if (isNew) {
    // Buckets are allocated singly, so the pointers held in the map and in cached answers survive
    // growth of _buckets.
    _buckets.push_back(std::make_unique<Bucket>());
    at->second = _buckets.back().get();
  }
  Bucket& bucket = *at->second;
  // Mostly the newest object's: the last place.
  if (bucket.keys.empty() || bucket.keys.back() < key) {
    bucket.keys.push_back(key);
    bucket.members.push_back(&component);
    // A new component stays hidden from First until SetFindable shows it.
    bucket.findable.push_back(false);
    return;
  }
  const auto place = std::lower_bound(bucket.keys.begin(), bucket.keys.end(), key);
  const auto index = place - bucket.keys.begin();
  // All three arrays take the entry at the same index: among keys 2, 5 and 9, key 7 goes in at
  // index 2.
  bucket.members.insert(bucket.members.begin() + index, &component);
  bucket.findable.insert(bucket.findable.begin() + index, false);
  bucket.keys.insert(place, key);
}

std::pair<ComponentIndex::Bucket*, std::size_t> ComponentIndex::Locate(const Component& component, Key key) {
  const auto bucket = _byType.find(typeid(component));
  if (bucket == _byType.end()) return {nullptr, 0};
  Bucket& entries = *bucket->second;
  const auto at = std::lower_bound(entries.keys.begin(), entries.keys.end(), key);
  const auto index = static_cast<std::size_t>(at - entries.keys.begin());
  // The member is compared too, so an entry already removed, now null, is reported as not found.
  if (at == entries.keys.end() || *at != key || entries.members[index] != &component) return {nullptr, 0};
  return {&entries, index};
}

void ComponentIndex::SetFindable(const Component& component, Key key, bool findable) {
  const auto [bucket, index] = Locate(component, key);
  if (bucket) bucket->findable[index] = findable;
}

void ComponentIndex::Remove(const Component& component, Key key) {
  const auto [bucket, index] = Locate(component, key);
  if (!bucket) return;
  bucket->members[index] = nullptr;
  bucket->findable[index] = false;
  // Lists the bucket at its first hole only, so Compact visits it once.
  if (bucket->holes++ == 0) _withHoles.push_back(bucket);
}

void ComponentIndex::Compact() {
  for (Bucket* bucket : _withHoles) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < bucket->members.size(); ++i) {
      if (!bucket->members[i]) continue;
      // Survivors move forward in their old order, which keeps the keys sorted: A, hole, C becomes
      // A, C.
      bucket->members[kept] = bucket->members[i];
      bucket->keys[kept] = bucket->keys[i];
      bucket->findable[kept] = bucket->findable[i];
      ++kept;
    }
    bucket->members.resize(kept);
    bucket->keys.resize(kept);
    bucket->findable.resize(kept);
    bucket->holes = 0;
  }
  _withHoles.clear();
}

Component* ComponentIndex::First(std::type_index query, TypeTest isQuery) const {
  const Key* firstKey = nullptr;
  Component* first = nullptr;
  for (const Bucket* bucket : BucketsOf(query, isQuery)) {
    for (std::size_t i = 0; i < bucket->members.size(); ++i) {
      // Keys ascend within a bucket: with key 4 already found, a bucket reaching key 6 can be left
      // at once.
      if (firstKey && *firstKey < bucket->keys[i]) break;  // this type has nothing earlier
      if (!bucket->findable[i]) continue;
      firstKey = &bucket->keys[i];
      first = bucket->members[i];
      break;
    }
  }
  return first;
}

const std::vector<const ComponentIndex::Bucket*>& ComponentIndex::BucketsOf(std::type_index query,
                                                                             TypeTest isQuery) const {
  Answer& answer = _answers[query];
  const auto decide = [&](std::size_t index) {
    const Bucket& bucket = *_buckets[index];
    // One live member decides for the whole bucket, since all share the same exact type. True
    // means decided, whether it matched or not; a bucket holding only holes stays undecided.
    for (const Component* member : bucket.members) {
      if (!member) continue;
      if (isQuery(*member)) answer.buckets.push_back(&bucket);
      return true;
    }
    return false;
  };
  // Retries buckets that had no live member last time, then tests those added since. Decided
  // buckets are not tested again, so isQuery must always mean the same for a given query.
  std::erase_if(answer.untested, decide);
  for (; answer.tested < _buckets.size(); ++answer.tested) {
    if (!decide(answer.tested)) answer.untested.push_back(answer.tested);
  }
  return answer.buckets;
}

}  // namespace Platform
