#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace Lumora::Math {

// An integer grid coordinate. Arithmetic wraps around at the 32-bit limits
// (two's complement) rather than overflowing.
struct CellCoords {
  std::int32_t X = 0;
  std::int32_t Y = 0;

  static const CellCoords Zero;  // (0, 0)

  constexpr CellCoords() = default;
  constexpr CellCoords(std::int32_t x, std::int32_t y) : X(x), Y(y) {}

  // City-block distance |a.X − b.X| + |a.Y − b.Y|; 64-bit, so far-apart cells
  // cannot overflow it.
  static std::int64_t Distance(CellCoords a, CellCoords b);

  bool Equals(CellCoords other) const { return *this == other; }
  friend constexpr bool operator==(CellCoords a, CellCoords b) = default;

  friend CellCoords operator+(CellCoords a, CellCoords b);
  friend CellCoords operator-(CellCoords a, CellCoords b);
  friend CellCoords operator+(CellCoords a) { return a; }
  friend CellCoords operator-(CellCoords a);
  // The same as unary minus: (−X, −Y).
  friend CellCoords operator!(CellCoords a) { return -a; }

  // "(x: 3 y: -4)".
  std::string ToString() const;
  std::size_t GetHashCode() const;
};

inline constexpr CellCoords CellCoords::Zero{0, 0};

inline std::ostream& operator<<(std::ostream& out, CellCoords cell) { return out << cell.ToString(); }

}  // namespace Lumora::Math

template <>
struct std::hash<Lumora::Math::CellCoords> {
  std::size_t operator()(Lumora::Math::CellCoords cell) const noexcept { return cell.GetHashCode(); }
};
