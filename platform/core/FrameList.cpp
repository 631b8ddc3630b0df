#include "platform/core/FrameList.h"

#include <algorithm>

namespace Platform {

namespace {
template <class Entries, class Key>
auto Find(Entries& entries, Key key) {
  return std::lower_bound(entries.begin(), entries.end(), key,
                          [](const auto& entry, const Key& k) { return entry.key < k; });
}
}  // namespace

void FrameList::Add(Component& component, Key key) {
  if (_walks > 0) {
    _pending.push_back({key, &component});
    return;
  }
  Insert({key, &component});
}

void FrameList::Insert(const Entry& entry) {
  // New components mostly come last: their creation index is the highest.
  if (_entries.empty() || _entries.back().key < entry.key) {
    _entries.push_back(entry);
  } else {
    _entries.insert(Find(_entries, entry.key), entry);
  }
}

void FrameList::Remove(const Component& component, Key key) {
  const auto found = Find(_entries, key);
  if (found != _entries.end() && found->key == key && found->component == &component) {
    // Closed by the next walk, so that removing many at once stays linear.
    found->component = nullptr;
    ++_holes;
    return;
  }
  std::erase_if(_pending, [&component](const Entry& entry) { return entry.component == &component; });
}

void FrameList::Settle() {
  if (_holes > 0) {
    std::erase_if(_entries, [](const Entry& entry) { return entry.component == nullptr; });
    _holes = 0;
  }
  if (_pending.empty()) return;
  std::sort(_pending.begin(), _pending.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& entry : _pending) Insert(entry);
  _pending.clear();
}

}  // namespace Platform
