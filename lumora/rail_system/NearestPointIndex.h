#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Math.h"

namespace Lumora::RailSystem {

// Answers "which of these fixed points is nearest to p" without looking at
// all of them: the points sit in square cells over their x/z extent, about
// one per cell, and a query looks at rings of cells around p until no
// farther ring can hold a nearer point. Distances are straight-line 3D; on
// equal distances the point given first wins. Built once, queried often.
class NearestPointIndex {
 public:
  NearestPointIndex() = default;
  explicit NearestPointIndex(std::vector<Platform::Vector3> points);

  // Index of the nearest point, or −1 when there are none.
  std::int32_t Nearest(Platform::Vector3 position) const;

 private:
  std::int32_t CellX(float x) const;
  std::int32_t CellZ(float z) const;

  std::vector<Platform::Vector3> _points;
  Platform::Vector3 _origin{0.0f};  // the cells' corner at the smallest x and z
  float _cellSize = 1.0f;           // [units, > 0]
  std::int32_t _cellsX = 0;
  std::int32_t _cellsZ = 0;
  std::vector<std::int32_t> _cellStart;   // cell c holds _cellPoints[_cellStart[c] … _cellStart[c + 1]), in order
  std::vector<std::int32_t> _cellPoints;
};

}  // namespace Lumora::RailSystem
