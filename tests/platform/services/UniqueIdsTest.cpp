/*
 * Checks that ids are 32 lowercase hex digits, do not repeat within 1000 draws, and come out the
 * same again from the same seed.
 */
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "platform/services/UniqueIds.h"

TEST(UniqueIdsTest, IdsAre32HexDigitsAndDifferEveryTime) {
  Platform::UniqueIds ids;
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    const std::string id = ids.NewId();
    EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}"))) << id;
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(UniqueIdsTest, ASeedGivesTheSameIdsAgain) {
  Platform::UniqueIds first;
  Platform::UniqueIds second;
  first.Seed(9);
  second.Seed(9);
  EXPECT_EQ(first.NewId(), second.NewId());
  // Two draws from one generator differ, so a seed fixes the sequence and not a single id.
  EXPECT_NE(first.NewId(), first.NewId());
}
