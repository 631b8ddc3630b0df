/*
 * Finds the nearest of a fixed set of points through a flat grid over x and z. The constructor
 * sizes the cells and sorts the point indices by cell into one array, with a second array marking
 * where each cell begins. Nearest starts at the cell of the position, clamped to the grid, and
 * widens ring by ring. Height plays no part in choosing cells but does count in the distances
 * compared.
 */
#include "lumora/rail_system/NearestPointIndex.h"

#include <algorithm>
#include <cmath>

namespace Lumora::RailSystem {

using Platform::Vector3;

NearestPointIndex::NearestPointIndex(std::vector<Vector3> points) : _points(std::move(points)) {
  // The grid stays unbuilt here; Nearest returns before it would read it.
  if (_points.empty()) return;
  Vector3 low = _points.front();
  Vector3 high = _points.front();
  for (const Vector3& point : _points) {
    low = glm::min(low, point);
    high = glm::max(high, point);
  }
  _origin = low;
  // About one point per cell over the x/z extent.
  const float extent = std::max({high.x - low.x, high.z - low.z, 1e-3f});
  // 10 points over 8 × 3 units give 4 cells per side, a cell size of 2 and, with the extra cell
  // below, a grid of 5 × 2. The lower limit on the extent keeps the cell size above 0 when the
  // points share one x and z.
  const auto perSide = static_cast<float>(std::ceil(std::sqrt(static_cast<double>(_points.size()))));
  _cellSize = extent / perSide;
  // The extra cell takes the points lying exactly on the far edge.
  _cellsX = static_cast<std::int32_t>((high.x - low.x) / _cellSize) + 1;
  _cellsZ = static_cast<std::int32_t>((high.z - low.z) / _cellSize) + 1;

  const auto cellOf = [this](const Vector3& point) {
    return static_cast<std::size_t>(CellZ(point.z)) * static_cast<std::size_t>(_cellsX) +
           static_cast<std::size_t>(CellX(point.x));
  };
  // A counting sort: each count goes one slot above its cell, so the running sum turns counts into
  // start positions. Cells holding 2, 0 and 1 points give 0, 2, 2, 3; the additional last entry
  // closes the last cell.
  _cellStart.assign(static_cast<std::size_t>(_cellsX) * static_cast<std::size_t>(_cellsZ) + 1, 0);
  for (const Vector3& point : _points) ++_cellStart[cellOf(point) + 1];
  for (std::size_t c = 1; c < _cellStart.size(); ++c) _cellStart[c] += _cellStart[c - 1];
  _cellPoints.resize(_points.size());
  // Write positions advance in a copy, because _cellStart must keep the starts for queries.
  std::vector<std::int32_t> fill(_cellStart.begin(), _cellStart.end() - 1);
  for (std::size_t i = 0; i < _points.size(); ++i) {
    _cellPoints[static_cast<std::size_t>(fill[cellOf(_points[i])]++)] = static_cast<std::int32_t>(i);
  }
}

std::int32_t NearestPointIndex::CellX(float x) const {
  const float cell = std::floor((x - _origin.x) / _cellSize);
  if (!(cell > 0.0f)) return 0;  // also NaN
  // Limited before the cast, since converting a float beyond the int range is undefined; positions
  // past the far edge then land in the last cell.
  return std::min(static_cast<std::int32_t>(std::min(cell, 1e9f)), _cellsX - 1);
}

std::int32_t NearestPointIndex::CellZ(float z) const {
  const float cell = std::floor((z - _origin.z) / _cellSize);
  if (!(cell > 0.0f)) return 0;
  return std::min(static_cast<std::int32_t>(std::min(cell, 1e9f)), _cellsZ - 1);
}

std::int32_t NearestPointIndex::Nearest(Vector3 position) const {
  if (_points.empty()) return -1;
  const std::int32_t cx = CellX(position.x);
  const std::int32_t cz = CellZ(position.z);
  std::int32_t best = -1;
  float bestDistance = 0.0f;
  // Cells off the grid are skipped, so rings may hang over its edges.
  const auto visit = [&](std::int32_t x, std::int32_t z) {
    if (x < 0 || z < 0 || x >= _cellsX || z >= _cellsZ) return;
    const std::size_t cell = static_cast<std::size_t>(z) * static_cast<std::size_t>(_cellsX) + static_cast<std::size_t>(x);
    for (std::int32_t k = _cellStart[cell]; k < _cellStart[cell + 1]; ++k) {
      const std::int32_t index = _cellPoints[static_cast<std::size_t>(k)];
      const float distance = glm::distance(_points[static_cast<std::size_t>(index)], position);
      // Rings do not visit points in index order, so a tie has to be settled by the smaller index
      // explicitly.
      if (best < 0 || distance < bestDistance || (distance == bestDistance && index < best)) {
        best = index;
        bestDistance = distance;
      }
    }
  };
  // The start cell is inside the grid, so this many rings reach every cell from any corner.
  const std::int32_t lastRing = std::max(_cellsX, _cellsZ);
  for (std::int32_t ring = 0; ring <= lastRing; ++ring) {
    if (ring == 0) {
      visit(cx, cz);
    } else {
      for (std::int32_t x = cx - ring; x <= cx + ring; ++x) {
        visit(x, cz - ring);
        visit(x, cz + ring);
      }
      // Leaves out both ends, as the rows above already visited the corners.
      for (std::int32_t z = cz - ring + 1; z <= cz + ring - 1; ++z) {
        visit(cx - ring, z);
        visit(cx + ring, z);
      }
    }
    // Every point beyond this ring lies at least ring cells away, even from
    // outside the cells (a position off the grid is only farther).
    if (best >= 0 && bestDistance < static_cast<float>(ring) * _cellSize) break;
  }
  return best;
}

}  // namespace Lumora::RailSystem
