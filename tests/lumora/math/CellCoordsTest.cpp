/*
 * Checks the integer cell type: distance, arithmetic, equality, hashing and text. The cases at the
 * 32-bit limits fix two different rules: sums and negation wrap around, while the distance is
 * exact and needs 64 bits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <unordered_set>

#include "lumora/math/CellCoords.h"

using Lumora::Math::CellCoords;

TEST(CellCoordsTest, DistanceIsCityBlock) {
  // |1 - 4| + |2 - (-2)| = 3 + 4 = 7.
  EXPECT_EQ(CellCoords::Distance({1, 2}, {4, -2}), 7);
  EXPECT_EQ(CellCoords::Distance({4, -2}, {1, 2}), 7);
  EXPECT_EQ(CellCoords::Distance(CellCoords::Zero, CellCoords::Zero), 0);
  constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  // Each axis alone differs by 2^32 - 1, more than 32 signed bits can hold, so the subtraction
  // must be widened first.
  EXPECT_EQ(CellCoords::Distance({Min, Min}, {Max, Max}), 2 * (std::int64_t{Max} - Min));
}

TEST(CellCoordsTest, NotAndUnaryMinusBothNegate) {
  const CellCoords cell{3, -4};
  EXPECT_EQ(!cell, CellCoords(-3, 4));
  EXPECT_EQ(-cell, !cell);
  EXPECT_EQ(+cell, cell);
  EXPECT_EQ(cell + CellCoords(1, 1), CellCoords(4, -3));
  EXPECT_EQ(cell - CellCoords(1, 1), CellCoords(2, -5));
  // Wraps at the limits (the smallest value is its own negation).
  constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
  EXPECT_EQ(-CellCoords(Min, 0), CellCoords(Min, 0));
  EXPECT_EQ(CellCoords(std::numeric_limits<std::int32_t>::max(), 0) + CellCoords(1, 0), CellCoords(Min, 0));
}

TEST(CellCoordsTest, EqualityAndHashFollowBothComponents) {
  EXPECT_TRUE(CellCoords(1, 2).Equals({1, 2}));
  EXPECT_NE(CellCoords(1, 2), CellCoords(2, 1));
  EXPECT_EQ(CellCoords(), CellCoords::Zero);
  std::unordered_set<CellCoords> cells{{1, 2}, {2, 1}, {1, 2}, {0, 0}};
  // {1, 2} is given twice and kept once, while {2, 1} is a different cell.
  EXPECT_EQ(cells.size(), 3u);
  // A hash that ignored the order of the components, such as their plain sum, would fail here.
  EXPECT_NE(CellCoords(1, 2).GetHashCode(), CellCoords(2, 1).GetHashCode());
}

TEST(CellCoordsTest, TextForm) {
  EXPECT_EQ(CellCoords(3, -4).ToString(), "(x: 3 y: -4)");
  EXPECT_EQ(CellCoords::Zero.ToString(), "(x: 0 y: 0)");
}
