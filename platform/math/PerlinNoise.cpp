/*
 * Computes gradient noise by hashing the four corners of the grid cell around a point and blending
 * their gradient values. The hash table is built at compile time from integer arithmetic alone, so
 * it does not vary between runs. The pattern repeats every 256 units along each axis.
 */
#include "platform/math/PerlinNoise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace Platform::Math {

namespace {

// A fixed shuffle of 0 … 255, repeated once so that lookups need no wrap.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
  std::array<std::uint8_t, 256> values{};
  for (int i = 0; i < 256; ++i) values[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  // Must not be zero, since the shifts and xors below would then stay at zero. Another value
  // changes all the noise.
  std::uint32_t state = 0x9e3779b9u;
  for (int i = 255; i > 0; --i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const auto j = static_cast<std::size_t>(state % static_cast<std::uint32_t>(i + 1));
    const std::uint8_t swap = values[static_cast<std::size_t>(i)];
    values[static_cast<std::size_t>(i)] = values[j];
    values[j] = swap;
  }
  std::array<std::uint8_t, 512> doubled{};
  for (std::size_t i = 0; i < 512; ++i) doubled[i] = values[i & 255];
  return doubled;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so neighbouring cells join without
// a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product of (x, y) with one of eight gradients picked by the hash.
float Gradient(std::uint8_t hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

float Mix(float a, float b, float t) { return a + t * (b - a); }

}  // namespace

float PerlinNoise(float x, float y) {
  const float cellX = std::floor(x);
  const float cellY = std::floor(y);
  // Masking the signed cell number also wraps negatives: −1 becomes 255.
  const auto ix = static_cast<std::size_t>(static_cast<std::int64_t>(cellX) & 255);
  const auto iy = static_cast<std::size_t>(static_cast<std::int64_t>(cellY) & 255);
  const float fx = x - cellX;
  const float fy = y - cellY;
  // The largest index used below is 255 + 255 + 1 = 511, the table's last slot.
  const std::size_t a = kPermutation[ix] + iy;
  const std::size_t b = kPermutation[ix + 1] + iy;
  const float u = Fade(fx);
  const float v = Fade(fy);
  // At a whole-number point fx, fy, u and v are 0, so only this first gradient counts; it is 0 and
  // the result 0.5.
  const float bottom = Mix(Gradient(kPermutation[a], fx, fy), Gradient(kPermutation[b], fx - 1.0f, fy), u);
  const float top = Mix(Gradient(kPermutation[a + 1], fx, fy - 1.0f), Gradient(kPermutation[b + 1], fx - 1.0f, fy - 1.0f), u);
  return std::clamp(0.5f + 0.5f * Mix(bottom, top, v), 0.0f, 1.0f);
}

}  // namespace Platform::Math
