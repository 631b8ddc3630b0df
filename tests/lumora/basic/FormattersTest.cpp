#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lumora/basic/Formatters.h"

using Lumora::Basic::Formatters;

namespace {

struct MoneyCase {
  float digit;
  bool toMinimum;
  std::string expected;
};

struct TimeCase {
  std::int32_t seconds;
  std::string expected;
};

}  // namespace

TEST(FormattersTest, FormatMoneyTable) {
  const std::vector<MoneyCase> cases = {
      // Nothing or less.
      {0.0f, false, "0"},
      {-1.0f, false, "0"},
      {-5000.0f, false, "0"},
      {std::numeric_limits<float>::quiet_NaN(), false, "0"},
      // Below 1000: the whole number, halves away from zero, nothing below one half.
      {0.4f, false, ""},
      {0.5f, false, "1"},
      {7.0f, false, "7"},
      {999.0f, false, "999"},
      {999.5f, false, "1000"},
      // One decimal from 1000 up, always shown.
      {1000.0f, false, "1.0K"},
      {1050.0f, false, "1.0K"},  // the float quotient lies just below 1.05
      {1234.0f, false, "1.2K"},
      {1500.0f, false, "1.5K"},
      {1960.0f, false, "2.0K"},  // .96 rounds up into the whole
      {12345.0f, false, "12.3K"},
      {99999.0f, false, "100.0K"},
      {999960.0f, false, "1000.0K"},  // no carry into the next suffix
      // An exact half tenth goes to the even neighbour.
      {1250.0f, false, "1.2K"},
      {1750.0f, false, "1.8K"},
      // Further suffixes.
      {1000000.0f, false, "1.0M"},
      {2147483647.0f, false, "2.1B"},  // the largest wallet amount
      {1.5e12f, false, "1.5T"},
      {std::numeric_limits<float>::max(), false, "340.3ah"},
      // toMinimum cuts the tenth.
      {1960.0f, true, "1.9K"},
      {1999.0f, true, "1.9K"},
      {1000.0f, true, "1.0K"},
      {7.0f, true, "7"},
  };
  for (const MoneyCase& c : cases) {
    EXPECT_EQ(Formatters::FormatMoney(c.digit, c.toMinimum), c.expected)
        << "digit " << c.digit << (c.toMinimum ? " toMinimum" : "");
  }
}

TEST(FormattersTest, SuffixTableHasSeventeenEntries) {
  EXPECT_STREQ(Formatters::names[0], "");
  EXPECT_STREQ(Formatters::names[5], "aa");
  EXPECT_STREQ(Formatters::names[16], "al");
}

TEST(FormattersTest, FormatTimeTable) {
  const std::vector<TimeCase> cases = {
      {0, "0m 00s"},   {59, "0m 59s"},    {60, "1m 00s"}, {125, "2m 05s"}, {3600, "60m 00s"},  // no hours field
      {-5, "0m -05s"}, {-65, "-1m -05s"},  // truncation towards zero
  };
  for (const TimeCase& c : cases) EXPECT_EQ(Formatters::FormatTime(c.seconds), c.expected) << c.seconds;
}
