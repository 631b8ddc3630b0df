/*
 * Advances a 64-bit state linearly and scrambles the old state into 32 output bits, from which the
 * ranged and float draws are derived.
 */
#include "platform/core/Random.h"

namespace Platform {

void Random::Seed(std::uint64_t seed) {
  _state = 0;
  _increment = (seed << 1u) | 1u;
  NextUInt();
  _state += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  const std::uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift of 32, undefined for this type, into 0 when rotation is 0.
  return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = (0x100000000ULL / span) * span;
  // For a span of 10 the limit is 4294967290, so the top 6 draws are repeated.
  std::uint64_t draw = NextUInt();
  while (draw >= limit) draw = NextUInt();
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Value() { return static_cast<float>(NextUInt()) / 4294967295.0f; }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Platform
