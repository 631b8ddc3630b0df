#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Random.h"

namespace Platform {

// Globally unique identifiers: 128 random bits as 32 lowercase hexadecimal
// digits without separators. Drawn from the system's entropy source, so two
// runs never hand out the same id; tests seed it for ids they can predict.
class UniqueIds {
 public:
  std::string NewId();
  // From now on ids come from seeded random numbers (the same ids for a seed).
  void Seed(std::uint64_t seed) { _seeded.emplace(seed); }

 private:
  std::uint32_t Draw();
  std::optional<Random> _seeded;
};

}  // namespace Platform
