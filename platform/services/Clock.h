#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// A local calendar date and time of day, to the second.
struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1 … 12
  int day = 1;     // 1 … 31
  int hour = 0;    // 0 … 23
  int minute = 0;  // 0 … 59
  int second = 0;  // 0 … 59

  // ISO 8601 text, the same on every machine and locale: "2024-03-05T14:30:00".
  std::string ToIso8601() const;
  // Reads the text ToIso8601 writes; nothing for any other text or an impossible date.
  static std::optional<LocalDateTime> ParseIso8601(std::string_view text);
  // Same calendar day: year, month and day.
  bool SameDate(const LocalDateTime& other) const {
    return year == other.year && month == other.month && day == other.day;
  }
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The date and time of day, local to the player. Tests set a fixed moment so
// that runs do not depend on the day they happen on.
class Clock {
 public:
  LocalDateTime Now() const;
  // From now on Now() gives this moment until it is set again.
  void SetNow(const LocalDateTime& moment) { _fixed = moment; }
  // Back to the system's local time.
  void UseSystemTime() { _fixed.reset(); }

 private:
  std::optional<LocalDateTime> _fixed;
};

}  // namespace Platform
