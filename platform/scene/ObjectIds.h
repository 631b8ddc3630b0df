#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Platform {

class GameObject;

// The objects of one file by their ids, for the references between them. A
// big scene holds millions of ids: the table is one flat array probed in
// place, so that adding or finding an id costs one cache miss, not one for a
// bucket and one for each node of a chain.
// The ids are views: the text they view (the file's parsed document) must
// outlive the table.
class ObjectIds {
 public:
  void Reserve(std::size_t count);
  // False, and nothing changes, when the id is taken already.
  bool Add(std::string_view id, GameObject& object);
  // nullptr when no object has that id.
  GameObject* Find(std::string_view id) const;

 private:
  struct Entry {
    std::string_view id;
    GameObject* object;
    std::size_t hash;
  };
  // A place of the table: the entry's number + 1 (0: free; a file's objects
  // are far fewer than 2^32) and the high half of its hash, which rules most
  // other ids out without reading their entry.
  struct Slot {
    std::uint32_t entry = 0;
    std::uint32_t tag = 0;
  };

  // The place of that id, or the free place where it would go.
  std::size_t Probe(std::string_view id, std::size_t hash) const;
  void Rehash(std::size_t slots);

  std::vector<Entry> _entries;  // in the order they were added
  std::vector<Slot> _slots;     // a power of two in size, at most three quarters used
};

}  // namespace Platform
