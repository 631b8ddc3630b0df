/*
 * Converts between calendar moments and fixed-width text, and supplies the current moment from
 * either the set value or the system clock. Parsing is strict, so a value it returns has fields
 * within the calendar's ranges.
 */
#include "platform/services/Clock.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace Platform {

namespace {

// Century years need divisibility by 400: 2000 is a leap year, 1900 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, as it indexes the table.
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Reads exactly `digits` decimal digits at text[at].
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t digits) {
  // Signs and spaces are refused too, so a result is never negative.
  if (at + digits > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

}  // namespace

std::string LocalDateTime::ToIso8601() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
  return text;
}

std::optional<LocalDateTime> LocalDateTime::ParseIso8601(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  const auto year = Digits(text, 0, 4);
  const auto month = Digits(text, 5, 2);
  const auto day = Digits(text, 8, 2);
  const auto hour = Digits(text, 11, 2);
  const auto minute = Digits(text, 14, 2);
  const auto second = Digits(text, 17, 2);
  if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
  // The month is tested first; short-circuiting keeps DaysInMonth from indexing outside its table.
  if (*month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) || *hour > 23 || *minute > 59 ||
      *second > 59) {
    return std::nullopt;
  }
  return LocalDateTime{*year, *month, *day, *hour, *minute, *second};
}

LocalDateTime Clock::Now() const {
  if (_fixed) return *_fixed;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm counts years from 1900 and months from 0. A leap second, 60, becomes 59 so that
  // ParseIso8601 accepts the written text.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
          local.tm_sec > 59 ? 59 : local.tm_sec};
}

}  // namespace Platform
