/*
 * Keeps components and their keys in two parallel arrays sorted by key, so Add and Remove find a
 * place by binary search. While a walk runs, neither moves an element: additions wait in a side
 * list and removals only null a slot. Settle then packs the arrays and inserts what waited.
 */
#include "platform/core/FrameList.h"

#include <algorithm>

namespace Platform {

void FrameList::Add(Component& component, Key key) {
  // A walk holds a raw pointer into the members, which an insertion could shift or reallocate.
  if (_walks > 0) {
    _pending.push_back({key, &component});
    return;
  }
  Insert({key, &component});
}

void FrameList::Insert(const Entry& entry) {
  // New components mostly come last: their creation index is the highest.
  if (_keys.empty() || _keys.back() < entry.key) {
    _keys.push_back(entry.key);
    _members.push_back(entry.component);
    return;
  }
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), entry.key);
  // Members go first, because inserting into the keys invalidates the iterator that gives the
  // position.
  _members.insert(_members.begin() + (at - _keys.begin()), entry.component);
  _keys.insert(at, entry.key);
}

void FrameList::Remove(const Component& component, Key key) {
  const auto at = std::lower_bound(_keys.begin(), _keys.end(), key);
  const auto index = static_cast<std::size_t>(at - _keys.begin());
  // A hole keeps its key, so the search still works; a second removal finds nullptr here and is
  // not counted twice.
  if (at != _keys.end() && *at == key && _members[index] == &component) {
    // Closed by the next walk, so that removing many at once stays linear.
    _members[index] = nullptr;
    ++_holes;
    return;
  }
  std::erase_if(_pending, [&component](const Entry& entry) { return entry.component == &component; });
}

void FrameList::Settle() {
  if (_holes > 0) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < _members.size(); ++i) {
      if (!_members[i]) continue;
      _members[kept] = _members[i];
      _keys[kept] = _keys[i];
      ++kept;
    }
    _members.resize(kept);
    _keys.resize(kept);
    _holes = 0;
  }
  if (_pending.empty()) return;
  std::sort(_pending.begin(), _pending.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  for (const Entry& entry : _pending) Insert(entry);
  _pending.clear();
}

}  // namespace Platform
