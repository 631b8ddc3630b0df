/*
 * Runs the program several times per test and checks the JSON state dumped by each run. The
 * fixture gives the runs of one test a common data folder, so their order matters: a later run
 * starts from what the earlier ones saved. One test follows money and hiring levels through three
 * runs, the other an interior style through two.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// The purchase demo played headless over one data folder, as a player's
// sessions are: the shopping round, a restart that finds everything where it
// was, and a third session that pays off the cashier.

namespace {

// Gives the first entry with the name as a pointer into the list, which must stay alive while the
// pointer is used, or null when there is none.
const nlohmann::json* Named(const nlohmann::json& list, const std::string& name) {
  for (const auto& entry : list) {
    if (entry["name"] == name) return &entry;
  }
  return nullptr;
}

// GoogleTest builds a new fixture for each test, so saved data passes between the runs of one test
// but not from one test to the other.
class PurchaseDemoTest : public ::testing::Test {
 protected:
  // A headless run of the demo on the shared data folder; its state dump.
  nlohmann::json Play(const std::string& name, double seconds, std::vector<std::string> extra = {}) {
    // The name goes only into the dump and log file names, while the data folder stays the same;
    // that is what turns a second call into a restart. Runs of one test need different names, or a
    // later one overwrites the files of an earlier one.
    std::vector<std::string> arguments = {"--headless",
                                          "--scene",
                                          SourcePath("assets/scenes/purchase-demo.json"),
                                          "--seconds",
                                          std::to_string(seconds),
                                          "--data-dir",
                                          (folder / "data").string(),
                                          "--dump-state",
                                          (folder / (name + ".json")).string()};
    // A call without extra options gets neither starting preferences nor input, so it shows only
    // what the data folder holds.
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    // A failed run prints its log. The check is not fatal, because the function has to return a
    // value.
    EXPECT_EQ(RunLoafline(arguments, folder / (name + ".log")), 0) << ReadTextFile(folder / (name + ".log"));
    return ReadJsonFile(folder / (name + ".json"));
  }
  // Throwing instead of returning null lets callers index the result directly; GoogleTest reports
  // the exception as a test failure. The reference points into the state, which must outlive it.
  static const nlohmann::json& Chain(const nlohmann::json& state, const std::string& name) {
    const nlohmann::json* chain = Named(state["purchases"], name);
    if (!chain) throw std::runtime_error("no chain " + name);
    return *chain;
  }
  // A missing shelf gives -1, which cannot be mistaken for an empty one, which gives 0.
  static int ShelfItems(const nlohmann::json& state) {
    const nlohmann::json* shelf = Named(state["storagePlaces"], "FlourShelf");
    return shelf ? (*shelf)["items"].get<int>() : -1;
  }

  TempFolder folder;
};

}  // namespace

TEST_F(PurchaseDemoTest, TheRoundBuysInOrderARestartKeepsItAllAndTheHalfPaidCashierIsPaidOffLater) {
  const nlohmann::json round = Play("round", 40.0,
                                    {"--prefs", SourcePath("assets/scenes/purchase-demo-prefs.json"), "--input",
                                     SourcePath("assets/scenes/purchase-demo-input.json")});
  const nlohmann::json& prefs = round["prefs"];
  EXPECT_EQ(prefs["TableLevel"], 3);
  // A price entry holds what is still owed, so it is 0 once paid off. The cashier's entry below is
  // only part paid: 300 - 100 = 200.
  for (const char* key : {"TablePrice0", "TablePrice1", "TablePrice2", "WorkAreaPrice0", "Hire_StatusPrice0"}) {
    EXPECT_EQ(prefs[key], 0) << key;
  }
  EXPECT_EQ(prefs["WorkAreaLevel"], 1);
  EXPECT_EQ(prefs["Hire_StatusLevel"], 1);
  EXPECT_EQ(prefs["Hire_StatusPrice1"], 200) << "100 of the cashier's 300 paid";
  EXPECT_EQ(prefs["PlayerMoney"], 0);
  EXPECT_EQ(prefs["PlayerLevel"], 5);
  EXPECT_EQ(round["cashier"]["staffed"], false);
  ASSERT_EQ(round["helpers"].size(), 1u);
  EXPECT_EQ(round["helpers"][0]["name"], "Porter");

  // A restart: no coins, no script. What was bought stands, the cashier's zone
  // shows the remaining price, and the porter starts its route again.
  const nlohmann::json restart = Play("restart", 40.0);
  ASSERT_EQ(restart["tables"].size(), 3u);
  for (const auto& table : restart["tables"]) EXPECT_EQ(table["bought"], true) << table["name"];
  // The level counts finished purchases. At level 1, entry 0 is done and its zone is hidden, while
  // entry 1 is next and its label shows the 200 still owed.
  const nlohmann::json& hiring = Chain(restart, "HRManager");
  EXPECT_EQ(hiring["level"], 1);
  EXPECT_EQ(hiring["purchases"][1]["label"], "200");
  EXPECT_EQ(hiring["purchases"][1]["zoneShown"], true);
  EXPECT_EQ(hiring["purchases"][0]["zoneShown"], false);
  // The tables are all bought, so even the last entry, index 2, has no zone left to show.
  EXPECT_EQ(Chain(restart, "TablesManager")["purchases"][2]["zoneShown"], false);
  ASSERT_EQ(restart["helpers"].size(), 1u);
  const nlohmann::json& porter = restart["helpers"][0];
  EXPECT_EQ(porter["type"], "Porter");
  EXPECT_GT(ShelfItems(restart), ShelfItems(round)) << "the porter carried sacks to the shelf";
  // The stop reached after 40 s depends on the timing of the route, so each of these three is
  // accepted.
  EXPECT_TRUE(porter["stop"] == "FlourSupply" || porter["stop"] == "FlourSupply2" || porter["stop"] == "FlourShelf");

  // 200 coins (M four times) and the cashier's zone: the payment goes on from 200.
  const nlohmann::json resume = Play("resume", 8.0, {"--input", SourcePath("tests/e2e/purchase-resume-input.json")});
  EXPECT_EQ(resume["prefs"]["Hire_StatusLevel"], 2);
  EXPECT_EQ(resume["prefs"]["Hire_StatusPrice1"], 0);
  EXPECT_EQ(resume["prefs"]["PlayerMoney"], 0);
  EXPECT_EQ(resume["cashier"]["staffed"], true) << "the second hire makes the cashier serve alone";
}

TEST_F(PurchaseDemoTest, UpstairsTheInteriorStyleIsPreviewedBoughtAndShownAgainAfterARestart) {
  const std::string input = folder.Write("interior-input.json", [&] {
    // The last two arguments keep parse errors as exceptions and allow comments inside the script
    // file.
    nlohmann::json script = nlohmann::json::parse(ReadTextFile(SourcePath("tests/e2e/interior-popup-input.json")),
                                                  nullptr, true, true);
    // The list of key and value pairs becomes one JSON object, appended as one more event. At 10.5
    // s it leaves 1.5 s of the 12 s run for the purchase to take effect.
    script["events"].push_back({{"time", 10.5}, {"button", "BuyStyle1"}});
    return script.dump();
  }()).string();
  const nlohmann::json first = Play("interior", 12.0,
                                    {"--prefs", SourcePath("tests/e2e/interior-popup-prefs.json"), "--input", input});
  EXPECT_EQ(first["floors"]["current"], 1) << "upstairs through the stairs";
  EXPECT_EQ(first["interior"]["level"], 1);
  EXPECT_EQ(first["interior"]["popupShown"], false) << "closed by the purchase";
  EXPECT_EQ(first["interior"]["stages"][0]["storedStyle"], 1);
  EXPECT_EQ(first["interior"]["stages"][0]["shownVariants"], nlohmann::json::array({1}));
  // Two payments of 150 leave 700.
  EXPECT_EQ(first["prefs"]["PlayerMoney"], 1000 - 150 - 150);
  EXPECT_EQ(first["prefs"]["InterirAreaLevel"], 1);
  EXPECT_EQ(Chain(first, "InteriorManager")["purchases"][1]["zoneShown"], true) << "the way on to the floors";

  // One second without input leaves no scripted way to buy anything, so the style shown has to
  // come from the saved data.
  const nlohmann::json again = Play("interior-again", 1.0);
  EXPECT_EQ(again["interior"]["stages"][0]["shownVariants"], nlohmann::json::array({1}));
  EXPECT_EQ(again["interior"]["popupShown"], false);
  EXPECT_EQ(again["floors"]["current"], 0) << "every start begins downstairs";
}
