/*
 * Maps boxes to ranges of integer grid cells and keeps, in a hash table keyed by cell, the ids
 * listed in each cell. A box becomes a CellRange first; inserting, removing and moving then walk
 * that range cell by cell, pack each coordinate into a key and probe the table from the key's
 * hash. The grid does not remember an item's range, so the caller must keep it and hand back the
 * same one to remove or move the id. Inserting does not look for duplicates: an id inserted twice
 * is listed twice.
 */
#include "platform/physics/SpatialHashGrid.h"

#include <algorithm>
#include <cassert>

namespace Platform {

namespace {
constexpr int kCoordinateLimit = (1 << 20) - 1;  // 21 bits per axis in the key

// floor(value × inverseCellSize), clamped. Rounds by hand, which baseline
// x86-64 (no rounding instruction) does in fewer steps than std::floor: every
// moving collider needs six per step.
int CellCoordinate(float value, float inverseCellSize) {
  // The limits are tested before the cast because converting an out-of-range double to int is
  // undefined.
  const double scaled = static_cast<double>(value) * inverseCellSize;
  if (!(scaled >= -kCoordinateLimit)) return -kCoordinateLimit;  // also NaN
  if (scaled >= kCoordinateLimit + 1.0) return kCoordinateLimit;
  const int truncated = static_cast<int>(scaled);
  // The cast rounds toward zero, so negative fractions need one less: -2.5 truncates to -2, which
  // is greater, and gives -3; 2.5 gives 2.
  return truncated > scaled ? truncated - 1 : truncated;
}
}  // namespace

SpatialHashGrid::SpatialHashGrid(float cellSize)
    : _inverseCellSize(1.0f / cellSize), _table(64) {
  assert(cellSize > 0.0f);
}

CellRange SpatialHashGrid::RangeOf(const Bounds& bounds) const {
  CellRange range;
  for (int i = 0; i < 3; ++i) {
    range.min[i] = CellCoordinate(bounds.min[i], _inverseCellSize);
    // Never below min, so a range covers at least one cell per axis even when the upper bound is
    // NaN and lands on the lowest coordinate.
    range.max[i] = std::max(range.min[i], CellCoordinate(bounds.max[i], _inverseCellSize));
  }
  return range;
}

glm::ivec3 SpatialHashGrid::CellOf(const Vector3& point) const {
  return {CellCoordinate(point.x, _inverseCellSize), CellCoordinate(point.y, _inverseCellSize),
          CellCoordinate(point.z, _inverseCellSize)};
}

void SpatialHashGrid::Insert(std::uint32_t id, const CellRange& range) {
  for (int z = range.min.z; z <= range.max.z; ++z) {
    for (int y = range.min.y; y <= range.max.y; ++y) {
      for (int x = range.min.x; x <= range.max.x; ++x) InsertInto(id, x, y, z);
    }
  }
}

void SpatialHashGrid::Remove(std::uint32_t id, const CellRange& range) {
  for (int z = range.min.z; z <= range.max.z; ++z) {
    for (int y = range.min.y; y <= range.max.y; ++y) {
      for (int x = range.min.x; x <= range.max.x; ++x) RemoveFrom(id, x, y, z);
    }
  }
}

// Two passes over the set differences: going from x 0..2 to x 1..3 with y and z unchanged removes
// id at x = 0 and adds it at x = 3. Shared cells are not looked up at all.
void SpatialHashGrid::Move(std::uint32_t id, const CellRange& from, const CellRange& to) {
  const auto inside = [](const CellRange& range, int x, int y, int z) {
    return x >= range.min.x && x <= range.max.x && y >= range.min.y && y <= range.max.y && z >= range.min.z &&
           z <= range.max.z;
  };
  for (int z = from.min.z; z <= from.max.z; ++z) {
    for (int y = from.min.y; y <= from.max.y; ++y) {
      for (int x = from.min.x; x <= from.max.x; ++x) {
        if (!inside(to, x, y, z)) RemoveFrom(id, x, y, z);
      }
    }
  }
  for (int z = to.min.z; z <= to.max.z; ++z) {
    for (int y = to.min.y; y <= to.max.y; ++y) {
      for (int x = to.min.x; x <= to.max.x; ++x) {
        if (!inside(from, x, y, z)) InsertInto(id, x, y, z);
      }
    }
  }
}

void SpatialHashGrid::InsertInto(std::uint32_t id, int x, int y, int z) {
  // This reference holds only until the next FindOrAdd, which may reallocate the table.
  Cell& cell = FindOrAdd(Key(x, y, z));
  if (cell.count < kInline) {
    cell.ids[cell.count] = id;
  } else {
    if (!cell.overflow) cell.overflow = std::make_unique<std::vector<std::uint32_t>>();
    cell.overflow->push_back(id);
  }
  // Counts inline and overflow ids together, so the overflow holds count - kInline ids whenever
  // count exceeds kInline.
  ++cell.count;
}

void SpatialHashGrid::RemoveFrom(std::uint32_t id, int x, int y, int z) {
  Cell* cell = const_cast<Cell*>(Find(Key(x, y, z)));
  if (!cell) return;
  // Order inside a cell carries no meaning: the last id takes the place of the removed one.
  std::uint32_t* at = nullptr;
  const std::uint32_t inlined = std::min(cell->count, kInline);
  for (std::uint32_t k = 0; k < inlined && !at; ++k) {
    if (cell->ids[k] == id) at = &cell->ids[k];
  }
  if (!at && cell->overflow) {
    const auto found = std::find(cell->overflow->begin(), cell->overflow->end(), id);
    if (found != cell->overflow->end()) at = &*found;
  }
  if (!at) return;
  // Filling the gap from the overflow first keeps the inline slots full while overflow ids remain.
  // With 12 ids, removing an inline one moves the single overflow id into its slot.
  if (cell->count > kInline) {
    *at = cell->overflow->back();
    cell->overflow->pop_back();
  } else {
    *at = cell->ids[cell->count - 1];
  }
  --cell->count;
}

std::uint64_t SpatialHashGrid::Key(int x, int y, int z) {
  // The offset maps -kCoordinateLimit..kCoordinateLimit to 0..2097150, which fits 21 bits. Three
  // axes use 63 bits, so no key can equal kNoKey.
  const auto bits = [](int v) { return static_cast<std::uint64_t>(v + kCoordinateLimit) & 0x1FFFFFu; };
  return bits(x) | (bits(y) << 21) | (bits(z) << 42);
}

std::uint64_t SpatialHashGrid::CurveOrder(const glm::ivec3& cell) {
  // Spreads the 21 bits of an axis two apart, then interleaves the three axes.
  const auto spread = [](int v) {
    std::uint64_t bits = static_cast<std::uint64_t>(v + kCoordinateLimit) & 0x1FFFFFu;
    // Each step moves the upper half of every group up and masks off the copies, until bit k sits
    // at bit 3k.
    bits = (bits | bits << 32) & 0x1F00000000FFFFull;
    bits = (bits | bits << 16) & 0x1F0000FF0000FFull;
    bits = (bits | bits << 8) & 0x100F00F00F00F00Full;
    bits = (bits | bits << 4) & 0x10C30C30C30C30C3ull;
    bits = (bits | bits << 2) & 0x1249249249249249ull;
    return bits;
  };
  return spread(cell.x) | spread(cell.y) << 1 | spread(cell.z) << 2;
}

std::size_t SpatialHashGrid::Hash(std::uint64_t key) {
  // splitmix64's finaliser: neighbouring cells land far apart.
  key ^= key >> 30;
  key *= 0xBF58476D1CE4E5B9ull;
  key ^= key >> 27;
  key *= 0x94D049BB133111EBull;
  key ^= key >> 31;
  return static_cast<std::size_t>(key);
}

SpatialHashGrid::Cell& SpatialHashGrid::FindOrAdd(std::uint64_t key) {
  // Growing at half load guarantees an empty slot, which ends every probe. With 64 slots and 32
  // used, the next call doubles the table, even if its key is already present.
  if (2 * (_used + 1) > _table.size()) {
    std::vector<Cell> old(_table.size() * 2);
    old.swap(_table);
    const std::size_t mask = _table.size() - 1;
    for (Cell& cell : old) {
      if (cell.key == kNoKey) continue;
      // Slots depend on the mask, so every cell is placed anew, emptied ones included; _used
      // therefore stays the same.
      std::size_t i = Hash(cell.key) & mask;
      while (_table[i].key != kNoKey) i = (i + 1) & mask;
      _table[i] = std::move(cell);
    }
  }
  const std::size_t mask = _table.size() - 1;
  std::size_t i = Hash(key) & mask;
  for (; _table[i].key != kNoKey; i = (i + 1) & mask) {
    if (_table[i].key == key) return _table[i];
  }
  _table[i].key = key;
  ++_used;
  return _table[i];
}

}  // namespace Platform
