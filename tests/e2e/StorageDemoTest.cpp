/*
 * Runs the storage demo twice over one data folder and checks that the second run begins with the
 * stock and coins the first one saved. The first run lasts long enough for three refills and one
 * key press; the second lasts a single frame, so it can only show loaded values.
 */
#include <gtest/gtest.h>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

TEST(StorageDemoTest, SupplyPlaceRefillsAndEverythingComesBackOnTheNextRun) {
  TempFolder folder;
  const std::string scene = SourcePath("assets/scenes/storage-demo.json");
  const auto input = folder.Write("m.json", R"({"events": [{"time": 2.0, "key": "M"}]})");
  ASSERT_EQ(RunLoafline({"--headless", "--scene", scene, "--seconds", "12", "--data-dir", (folder / "data").string(),
                         "--input", input.string(), "--dump-state", (folder / "first.json").string()},
                        folder / "first.log"),
            0);
  const nlohmann::json first = ReadJsonFile(folder / "first.json");
  // Refills come 4 s apart, so the next would be at 13 s, after the 12 s run has ended.
  EXPECT_EQ(first["prefs"]["WarehousePlaceValue_FlourSack_0"], 3) << "refills at 1, 5 and 9 s";
  EXPECT_EQ(first["prefs"]["PlayerMoney"], 50);
  EXPECT_EQ(first["wallet"]["coins"], 50);
  EXPECT_EQ(first["level"], 0);

  // The second run starts with what the first one left.
  ASSERT_EQ(RunLoafline({"--headless", "--scene", scene, "--frames", "1", "--data-dir", (folder / "data").string(),
                         "--dump-state", (folder / "second.json").string()},
                        folder / "second.log"),
            0);
  const nlohmann::json second = ReadJsonFile(folder / "second.json");
  EXPECT_EQ(second["wallet"]["coins"], 50);
  ASSERT_TRUE(second["storagePlaces"].is_array());
  // Without this flag the loop would pass even if no flour place were listed.
  bool foundFlour = false;
  for (const auto& place : second["storagePlaces"]) {
    if (place["kind"] == "FlourSack") {
      EXPECT_EQ(place["items"], 3);
      foundFlour = true;
    }
  }
  EXPECT_TRUE(foundFlour);
}
