/*
 * Each id joins four 32-bit draws, lowest nibble of a draw first, so 0x0000001f becomes
 * "f1000000".
 */
#include "platform/services/UniqueIds.h"

#include <random>

namespace Platform {

std::uint32_t UniqueIds::Draw() {
  // Once seeded, the system's entropy is no longer asked.
  if (_seeded) return _seeded->NextUInt();
  static std::random_device entropy;
  return entropy();
}

std::string UniqueIds::NewId() {
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  id.reserve(32);
  for (int word = 0; word < 4; ++word) {
    std::uint32_t bits = Draw();
    for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id += hex[bits & 0xfu];
  }
  return id;
}

}  // namespace Platform
