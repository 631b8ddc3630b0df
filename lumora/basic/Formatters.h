#pragma once

#include <cstdint>
#include <string>

namespace Lumora::Basic {

// Short labels for coin amounts (1.5K, 2.0M) and durations (2m 05s).
class Formatters {
 public:
  // Amounts from 1000 up get one decimal and the suffix of their thousands
  // group; the arithmetic is 32-bit float, so 1050 gives 1.0K and 999 960
  // gives 1000.0K (no carry into the next suffix). With toMinimum the
  // decimal is cut instead of rounded.
  static std::string FormatMoney(float digit, bool toMinimum);
  // Whole minutes and two-digit seconds, both truncated towards zero; no
  // hours (3600 gives 60m 00s).
  static std::string FormatTime(std::int32_t seconds);

  static const char* const names[17];
};

}  // namespace Lumora::Basic
