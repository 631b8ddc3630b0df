/*
 * Runs the production demo headless through the built program with its scripted input, then checks
 * the JSON state written when the run stops. Each test works in its own temporary folder and
 * differs in stopping time: 25 s catches the ovens in the middle of a bake, 45 s the finished
 * walk. Objects are found in the dump by name, so the tests depend on the names used in the scene.
 */
#include <gtest/gtest.h>

#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

namespace {

// The result points into the list passed in, so that JSON must outlive it. The first match wins,
// and null means no entry has the name.
const nlohmann::json* Find(const nlohmann::json& list, const std::string& name) {
  for (const auto& entry : list) {
    if (entry["name"] == name) return &entry;
  }
  return nullptr;
}

// The demo walk on a fresh data folder, stopped after seconds of game time.
nlohmann::json RunDemo(const TempFolder& folder, const std::string& seconds) {
  const auto state = folder / ("state-" + seconds + ".json");
  // A fatal assertion cannot be used in a function that returns a value, so a bad exit code is
  // recorded and the dump is still read.
  EXPECT_EQ(RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/production-demo.json"), "--input",
                         SourcePath("assets/scenes/production-demo-input.json"), "--seconds", seconds, "--data-dir",
                         (folder / ("data-" + seconds)).string(), "--dump-state", state.string()},
                        folder / "run.log"),
            0);
  return ReadJsonFile(state);
}

}  // namespace

TEST(ProductionDemoTest, BothOvenCellsBakeWhileThePlayerWaitsAtTheOven) {
  TempFolder folder;
  const nlohmann::json state = RunDemo(folder, "25");
  const nlohmann::json* oven = Find(state["ovens"], "Oven");
  ASSERT_NE(oven, nullptr);
  ASSERT_EQ((*oven)["cells"].size(), 2u);
  for (const auto& cell : (*oven)["cells"]) {
    EXPECT_EQ(cell["isBusy"], true);
    EXPECT_GT(cell["currentTimer"].get<float>(), 2.0f);
  }
  const nlohmann::json* mixer = Find(state["machines"], "Mixer");
  ASSERT_NE(mixer, nullptr);
  EXPECT_EQ((*mixer)["resourceInMachine"], nlohmann::json::array({0})) << "its one sack became two dough";
  EXPECT_EQ((*Find(state["workTables"], "WorkTable"))["active"], false);
}

TEST(ProductionDemoTest, WalkEndsWithEightBaguettesInTheCounter) {
  TempFolder folder;
  const nlohmann::json state = RunDemo(folder, "45");
  EXPECT_LT(state["time"].get<double>(), 90.0);
  const nlohmann::json* counter = Find(state["storagePlaces"], "Counter");
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ((*counter)["kind"], "Baguette");
  EXPECT_EQ((*counter)["items"], 8);
  // The saved count has to agree with the live count checked just above.
  EXPECT_EQ(state["prefs"]["WarehousePlaceValue_Baguette_30"], 8);
  EXPECT_TRUE((*Find(state["bags"], "Player"))["items"].empty());
  for (const char* place : {"MixerFlourInput", "DoughShelf", "WorkTable", "TrayShelf", "OvenRack0", "OvenRack1"}) {
    EXPECT_EQ((*Find(state["storagePlaces"], place))["items"], 0) << place;
  }
  EXPECT_EQ(state["prefs"]["_resourceInMachine1_0"], 0);
  EXPECT_EQ(state["prefs"]["_productPerResourceCount1"], 0);
}
