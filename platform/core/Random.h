#pragma once

#include <cstdint>

namespace Platform {

// Seeded random numbers (PCG32), the same sequence on every machine for a seed.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextUInt();
  // Whole number in minInclusive … maxExclusive − 1; minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in min … max, both included.
  float Range(float min, float max);
  // Float in 0 … 1, both included.
  float Value();

 private:
  std::uint64_t _state = 0;
  std::uint64_t _increment = 0;
};

}  // namespace Platform
