#include <gtest/gtest.h>

#include "game/basic/GameBalance.h"

using GAME::Basic::GameBalance;

// Usable at compile time, as a balance constant should be.
static_assert(GameBalance::UpgradeSimple.BasePrice == 50);

TEST(GameBalanceTest, SimpleUpgradeStartsAtFiftyCoinsAndGrowsBySixTenths) {
  EXPECT_EQ(GameBalance::UpgradeSimple.BasePrice, 50);
  EXPECT_FLOAT_EQ(GameBalance::UpgradeSimple.BasePriceCoefficient, 1.6f);
}
