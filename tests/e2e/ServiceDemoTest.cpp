#include <gtest/gtest.h>

#include <string>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

const nlohmann::json* Find(const nlohmann::json& list, const std::string& name) {
  for (const auto& entry : list) {
    if (entry["name"] == name) return &entry;
  }
  return nullptr;
}

}  // namespace

// Two minutes of the service demo with the player standing in the cashier
// zone: customers come in, are served at the bun counter and the cashier, pay
// into the coin pile, some eat at the tables and leave trash, and everybody
// who is gone went out through the exit volume.
TEST(ServiceDemoTest, TwoMinutesOfCustomersAreServedPaidAndWalkOutThroughTheExit) {
  TempFolder folder;
  ASSERT_EQ(RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/service-demo.json"), "--prefs",
                         SourcePath("assets/scenes/service-demo-prefs.json"), "--seconds", "120", "--data-dir",
                         (folder / "data").string(), "--dump-state", (folder / "state.json").string()},
                        folder / "run.log"),
            0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");

  const nlohmann::json* line = Find(state["queues"], "BunLine");
  ASSERT_NE(line, nullptr);
  const int created = (*line)["created"];
  EXPECT_GE(created, 15) << "a customer every 2.5 s while the line has room";

  // Served at the counter: buns left the stock, 60 at the start.
  const nlohmann::json* stock = Find(state["storagePlaces"], "BunStock");
  ASSERT_NE(stock, nullptr);
  const int handed = 60 - (*stock)["items"].get<int>();
  EXPECT_GE(handed, 10);
  EXPECT_EQ(state["prefs"]["WarehousePlaceValue_Bun_1"], (*stock)["items"]);

  // Paid at the cashier: 2 coins a bun, one coin object each, saved.
  EXPECT_EQ(state["cashier"]["staffed"], true);
  const nlohmann::json* pile = Find(state["coinPiles"], "CoinPile");
  ASSERT_NE(pile, nullptr);
  const int amount = (*pile)["amount"];
  EXPECT_GE(amount, 10);
  EXPECT_EQ(amount % 2, 0);
  EXPECT_EQ((*pile)["coins"], amount);
  EXPECT_EQ(state["prefs"]["MoneyPlaceValue1"], amount);

  // Eaten at the tables: each meal leaves one trash item (at most 4 coins).
  int trash = 0;
  for (const auto& table : state["tables"]) trash += table["trash"].get<int>();
  EXPECT_GE(trash, 1);

  // Everyone who is gone walked out through the exit volume.
  const int alive = static_cast<int>(state["customers"].size());
  const nlohmann::json* exit = Find(state["customerExits"], "Exit");
  ASSERT_NE(exit, nullptr);
  const int out = (*exit)["customersOut"];
  EXPECT_GE(out, 3);
  EXPECT_EQ(created - alive, out);

  // The queues read in order: the cashier queue's members are customers of the scene.
  const nlohmann::json* cashierQueue = Find(state["queues"], "CashierQueue");
  ASSERT_NE(cashierQueue, nullptr);
  for (const auto& member : (*cashierQueue)["members"]) {
    const nlohmann::json* customer = Find(state["customers"], member.get<std::string>());
    ASSERT_NE(customer, nullptr) << member;
    const std::string phase = (*customer)["phase"];
    EXPECT_TRUE(phase == "inCashierQueue" || phase == "waitingForTable") << member << " is " << phase;
    EXPECT_FALSE((*customer)["held"].empty()) << member;
  }
}
