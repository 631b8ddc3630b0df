/*
 * Implements wrapping integer arithmetic, distance, text and hashing for grid coordinates; sums
 * and differences go through unsigned 32-bit values and back.
 */
#include "lumora/math/CellCoords.h"

#include <cstdlib>

namespace Lumora::Math {

namespace {
// Two's complement wrap-around without signed overflow.
std::int32_t Wrap(std::uint32_t value) { return static_cast<std::int32_t>(value); }
std::uint32_t Bits(std::int32_t value) { return static_cast<std::uint32_t>(value); }
}  // namespace

std::int64_t CellCoords::Distance(CellCoords a, CellCoords b) {
  // Widening the first operand makes the whole subtraction 64-bit: 2147483647 and −2147483648 are
  // 4294967295 apart, more than a signed 32-bit value holds.
  return std::llabs(static_cast<std::int64_t>(a.X) - b.X) + std::llabs(static_cast<std::int64_t>(a.Y) - b.Y);
}

CellCoords operator+(CellCoords a, CellCoords b) { return {Wrap(Bits(a.X) + Bits(b.X)), Wrap(Bits(a.Y) + Bits(b.Y))}; }

CellCoords operator-(CellCoords a, CellCoords b) { return {Wrap(Bits(a.X) - Bits(b.X)), Wrap(Bits(a.Y) - Bits(b.Y))}; }

// −2147483648 has no positive counterpart in 32 bits and comes out unchanged.
CellCoords operator-(CellCoords a) { return {Wrap(0u - Bits(a.X)), Wrap(0u - Bits(a.Y))}; }

std::string CellCoords::ToString() const { return "(x: " + std::to_string(X) + " y: " + std::to_string(Y) + ")"; }

std::size_t CellCoords::GetHashCode() const {
  // The usual two-value combiner: mixes Y into the hash of X.
  std::size_t seed = std::hash<std::int32_t>{}(X);
  // The shifts of seed make the order count, so swapped coordinates generally hash differently.
  seed ^= std::hash<std::int32_t>{}(Y) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
  return seed;
}

}  // namespace Lumora::Math
