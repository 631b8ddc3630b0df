/*
 * Runs the bag demo scene headless and checks in the state dump where the flour sacks ended up.
 * Both tests start from a stored stock of 10 in the supply; the first gives the player no input,
 * the second plays a recorded walk past the shelf to the bin. The stock is compared both in the
 * scene's storage places and in the stored preferences, which have to agree.
 */
#include <gtest/gtest.h>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// Returns a pointer into the given list, so the parsed state must outlive it, or nullptr when no
// entry has that name.
const nlohmann::json* Find(const nlohmann::json& list, const std::string& name) {
  for (const auto& entry : list) {
    if (entry["name"] == name) return &entry;
  }
  return nullptr;
}

}  // namespace

TEST(BagDemoTest, StandingInTheSupplyLoadsFiveSacks) {
  TempFolder folder;
  const auto prefs = folder.Write("prefs.json", R"({"WarehousePlaceValue_FlourSack_0": 10})");
  ASSERT_EQ(RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/bag-demo.json"), "--seconds", "3",
                         "--data-dir", (folder / "data").string(), "--prefs", prefs.string(), "--dump-state",
                         (folder / "state.json").string()},
                        folder / "run.log"),
            0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  const nlohmann::json* bag = Find(state["bags"], "Player");
  ASSERT_NE(bag, nullptr);
  // Five sacks fill the bag, which is why the full marker shows; of the 10 in stock, 5 are left in
  // the supply and in its key.
  EXPECT_EQ((*bag)["items"], nlohmann::json::array({"FlourSack", "FlourSack", "FlourSack", "FlourSack", "FlourSack"}));
  EXPECT_EQ((*bag)["fullMarkerShown"], true);
  const nlohmann::json* supply = Find(state["storagePlaces"], "FlourSupply");
  ASSERT_NE(supply, nullptr);
  EXPECT_EQ((*supply)["items"], 5);
  EXPECT_EQ(state["prefs"]["WarehousePlaceValue_FlourSack_0"], 5);
}

TEST(BagDemoTest, WalkingThroughTheShelfIntoTheBinEmptiesTheBag) {
  TempFolder folder;
  const auto prefs = folder.Write("prefs.json", R"({"WarehousePlaceValue_FlourSack_0": 10})");
  ASSERT_EQ(RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/bag-demo.json"), "--seconds", "8",
                         "--data-dir", (folder / "data").string(), "--prefs", prefs.string(), "--input",
                         SourcePath("tests/e2e/bag-demo-walk.json"), "--dump-state", (folder / "state.json").string()},
                        folder / "run.log"),
            0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  const nlohmann::json* bag = Find(state["bags"], "Player");
  ASSERT_NE(bag, nullptr);
  EXPECT_TRUE((*bag)["items"].empty());
  const nlohmann::json* shelf = Find(state["storagePlaces"], "FlourShelf");
  ASSERT_NE(shelf, nullptr);
  // How many sacks the shelf takes depends on the time spent passing it, so the test accepts 1 to
  // 4 and uses the number found to check the stored value.
  const int kept = (*shelf)["items"];
  EXPECT_GT(kept, 0) << "the shelf took sacks on the way";
  EXPECT_LT(kept, 5) << "the bin took the rest";
  // The key ending in 1 holds the shelf's stock, while the one ending in 0 holds the supply's.
  EXPECT_EQ(state["prefs"]["WarehousePlaceValue_FlourSack_1"], kept);
  // Still 10 less one load of 5, so the player did not fill the bag a second time.
  EXPECT_EQ((*Find(state["storagePlaces"], "FlourSupply"))["items"], 5);
}
