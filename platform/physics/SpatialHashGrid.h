#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/physics/Shape.h"

namespace Platform {

// Cells of a grid covered by a box, both corners included.
struct CellRange {
  glm::ivec3 min{0};
  glm::ivec3 max{-1};

  bool operator==(const CellRange&) const = default;
  std::int64_t Count() const {
    return static_cast<std::int64_t>(max.x - min.x + 1) * (max.y - min.y + 1) * (max.z - min.z + 1);
  }
};

// Uniform grid of cubic cells, stored sparsely by cell coordinate: each cell
// lists the ids of the items whose bounds touch it. The cost of a lookup
// depends on the cells it covers and the items in them, not on the total.
//
// An item lives in several cells; to visit each pair of items once, take a
// pair only in its first common cell, the componentwise max of the two
// ranges' lowest cells.
class SpatialHashGrid {
 public:
  // cellSize [units, > 0].
  explicit SpatialHashGrid(float cellSize);

  // The cells covered by bounds. Coordinates are limited to ±2^20 cells;
  // non-finite bounds land on the limit.
  CellRange RangeOf(const Bounds& bounds) const;
  // The cell holding point, as in RangeOf.
  glm::ivec3 CellOf(const Vector3& point) const;
  // The cell's place along a space-filling curve (Morton order): cells near
  // each other are mostly near in this order. For cells within the limits.
  static std::uint64_t CurveOrder(const glm::ivec3& cell);

  void Insert(std::uint32_t id, const CellRange& range);
  // Removes id from the cells it was inserted with (the same range).
  void Remove(std::uint32_t id, const CellRange& range);
  // Remove(id, from) then Insert(id, to), touching only the cells not in both.
  void Move(std::uint32_t id, const CellRange& from, const CellRange& to);

  // Asks the cache for the cells of range ahead of a ForEach over them.
  void Prefetch(const CellRange& range) const {
    const std::size_t mask = _table.size() - 1;
    for (int z = range.min.z; z <= range.max.z; ++z) {
      for (int y = range.min.y; y <= range.max.y; ++y) {
        for (int x = range.min.x; x <= range.max.x; ++x) __builtin_prefetch(&_table[Hash(Key(x, y, z)) & mask]);
      }
    }
  }

  // visit(id, cell) for every id in every cell of range: an id once per shared cell.
  template <class Visit>
  void ForEach(const CellRange& range, Visit&& visit) const {
    for (int z = range.min.z; z <= range.max.z; ++z) {
      for (int y = range.min.y; y <= range.max.y; ++y) {
        for (int x = range.min.x; x <= range.max.x; ++x) {
          const Cell* cell = Find(Key(x, y, z));
          if (!cell) continue;
          const glm::ivec3 at{x, y, z};
          const std::uint32_t inlined = std::min(cell->count, kInline);
          for (std::uint32_t k = 0; k < inlined; ++k) visit(cell->ids[k], at);
          if (cell->count > kInline) {
            for (const std::uint32_t id : *cell->overflow) visit(id, at);
          }
        }
      }
    }
  }

 private:
  // Open addressing with linear probing; cells are never removed, so no
  // tombstones: emptied cells stay for items that wander back. A cell fills
  // one cache line; its first ids sit inline, so a lookup usually touches
  // nothing else.
  static constexpr std::uint32_t kInline = 11;
  static constexpr std::uint64_t kNoKey = ~std::uint64_t{0};
  struct Cell {
    std::uint64_t key = kNoKey;
    std::uint32_t count = 0;
    std::uint32_t ids[kInline] = {};
    std::unique_ptr<std::vector<std::uint32_t>> overflow;  // ids past the inline ones
  };

  static std::uint64_t Key(int x, int y, int z);
  static std::size_t Hash(std::uint64_t key);
  const Cell* Find(std::uint64_t key) const {
    const std::size_t mask = _table.size() - 1;
    for (std::size_t i = Hash(key) & mask;; i = (i + 1) & mask) {
      const Cell& cell = _table[i];
      if (cell.key == key) return &cell;
      if (cell.key == kNoKey) return nullptr;
    }
  }
  Cell& FindOrAdd(std::uint64_t key);
  void InsertInto(std::uint32_t id, int x, int y, int z);
  void RemoveFrom(std::uint32_t id, int x, int y, int z);

  float _inverseCellSize;
  std::vector<Cell> _table;  // size a power of two, at most half full
  std::size_t _used = 0;
};

}  // namespace Platform
