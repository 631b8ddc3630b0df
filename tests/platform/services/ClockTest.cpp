/*
 * Checks date-times written as ISO 8601 text, a clock that can be held at a fixed moment, and the
 * mapping between keys and their codes.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Key.h"
#include "platform/services/Clock.h"

using Platform::LocalDateTime;

TEST(ClockTest, Iso8601TextParsesBackToTheSameMoment) {
  const LocalDateTime moment{2026, 3, 5, 14, 30, 7};
  EXPECT_EQ(moment.ToIso8601(), "2026-03-05T14:30:07");
  EXPECT_EQ(LocalDateTime::ParseIso8601(moment.ToIso8601()), moment);
  EXPECT_EQ(LocalDateTime::ParseIso8601("2024-02-29T00:00:00"), (LocalDateTime{2024, 2, 29, 0, 0, 0}));
}

TEST(ClockTest, OtherTextsAndImpossibleDatesDoNotParse) {
  // Some texts have another format, others have the right one but name no real moment: 2025 is no
  // leap year, April has 30 days and hours end at 23.
  for (const char* text : {"", "05.03.2026 14:30:07", "3/5/2026 2:30:07 PM", "2026-03-05", "2026-13-01T00:00:00",
                           "2025-02-29T00:00:00", "2026-04-31T00:00:00", "2026-03-05T24:00:00", "2026-03-05T14:30:07Z",
                           "2026-03-05 14:30:07", "20a6-03-05T14:30:07"}) {
    EXPECT_FALSE(LocalDateTime::ParseIso8601(text).has_value()) << text;
  }
}

TEST(ClockTest, AFixedMomentHoldsUntilTheSystemTimeIsBack) {
  Platform::Clock clock;
  clock.SetNow({2026, 12, 31, 23, 59, 59});
  EXPECT_EQ(clock.Now(), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
  EXPECT_TRUE(clock.Now().SameDate({2026, 12, 31, 0, 0, 0}));
  // The month alone differs here, so a comparison of just year and day would not pass.
  EXPECT_FALSE(clock.Now().SameDate({2026, 11, 31, 0, 0, 0}));
  clock.UseSystemTime();
  EXPECT_GE(clock.Now().year, 2024);
}

TEST(ClockTest, EveryKeyHasACodeThatLeadsBackToIt) {
  EXPECT_EQ(Platform::KeyCode(Platform::Key::S), 115);
  EXPECT_EQ(Platform::KeyCode(Platform::Key::Escape), 27);
  for (int index = 0; index < Platform::kKeyCount; ++index) {
    const auto key = static_cast<Platform::Key>(index);
    // Two keys sharing a code could not both lead back to themselves, so this also shows that the
    // codes are distinct. The cast needs the key values to run from 0 without gaps.
    EXPECT_EQ(Platform::KeyFromCode(Platform::KeyCode(key)), key) << index;
  }
  EXPECT_FALSE(Platform::KeyFromCode(0).has_value());
}
