/*
 * Splits a label into a leading run of digits and dots and a suffix, and gives an amount only when
 * both parts are understood in full, so ordinary words on labels yield nothing.
 */
#include "app/autoplay/MoneyText.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>

#include "lumora/basic/Formatters.h"

namespace App::Autoplay {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::int64_t> ReadMoney(std::string_view text) {
  text = Trimmed(text);
  std::size_t digits = 0;
  while (digits < text.size() && (std::isdigit(static_cast<unsigned char>(text[digits])) || text[digits] == '.')) {
    ++digits;
  }
  if (digits == 0) return std::nullopt;
  const std::string_view number = text.substr(0, digits);
  const std::string_view suffix = text.substr(digits);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must be used up to its end: "1.2.3" parses as 1.2 with ".3" left over and is
  // refused.
  if (error != std::errc() || end != number.data() + number.size()) return std::nullopt;

  // Plain amounts are whole; shortened ones carry one decimal and a suffix.
  if (suffix.empty()) {
    if (number.find('.') != std::string_view::npos) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  const auto& names = Lumora::Basic::Formatters::names;
  // Starts at 1 because amounts without a suffix have already returned; "1.5K" matches at power 1
  // and gives 1.5 × 1000 = 1500.
  for (std::size_t power = 1; power < std::size(names); ++power) {
    if (suffix != names[power]) continue;
    const double scaled = value * std::pow(1000.0, static_cast<double>(power));
    // Keeps the result within 64 bits before rounding; the negated test refuses NaN as well.
    if (!(scaled < 9.0e18)) return std::nullopt;
    return static_cast<std::int64_t>(std::llround(scaled));
  }
  return std::nullopt;
}

}  // namespace App::Autoplay
