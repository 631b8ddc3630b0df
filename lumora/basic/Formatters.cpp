#include "lumora/basic/Formatters.h"

#include <cmath>
#include <cstdio>

namespace Lumora::Basic {

const char* const Formatters::names[17] = {"",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad",
                                           "ae", "af", "ag", "ah", "ai", "aj", "ak", "al"};

namespace {
// Whole number text of a float already rounded to a whole value.
std::string WholeText(float value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  return buffer;
}
}  // namespace

std::string Formatters::FormatMoney(float digit, bool toMinimum) {
  if (!(digit > 0.0f)) return "0";  // also NaN
  if (digit < 1000.0f) {
    // Nearest whole number, halves away from zero; below one half shows nothing.
    const float rounded = std::round(digit);
    return rounded < 1.0f ? std::string() : WholeText(rounded);
  }
  int i = 0;
  while (i + 1 < 17 && digit >= 1000.0f) {
    digit = digit / 1000.0f;
    ++i;
  }
  float whole = std::floor(digit);
  float tenth = (digit - whole) * 10.0f;
  tenth = toMinimum ? std::floor(tenth) : std::nearbyint(tenth);  // ties to even
  if (tenth == 10.0f) {
    whole += 1.0f;
    tenth = 0.0f;
  }
  return WholeText(whole) + "." + WholeText(tenth) + names[i];
}

std::string Formatters::FormatTime(std::int32_t seconds) {
  const std::int32_t minutes = seconds / 60;
  const std::int32_t rest = seconds % 60;
  // A negative rest keeps two digits after its sign: -65 gives -1m -05s.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, rest < 0 ? "%dm -%02ds" : "%dm %02ds", minutes, rest < 0 ? -rest : rest);
  return buffer;
}

}  // namespace Lumora::Basic
