#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/StoreBackups.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

// Starting over, from the settings panel and from the command line: the save
// is kept aside (the last three of them), the bakery begins again at the
// tutorial's first step and says where the old save went.

namespace {

const std::string kBakery = SourcePath("assets/scenes/bakery.json");

class NewGameTest : public ::testing::Test {
 protected:
  std::filesystem::path Data() const { return _folder / "data"; }
  std::filesystem::path Store() const { return Data() / "prefs.sqlite3"; }

  // A bakery well into its tutorial, as a player leaves it.
  void PlayedBakery() const {
    const auto store = Platform::PreferenceStore::Open((std::filesystem::create_directories(Data()), Store()));
    store->SetInt("_currentStep", 6);
    store->SetInt("PlayerMoney", 321);
    store->SetInt("musicSourceSaves", 0);
  }

  // A headless run of the bakery with the flags; its dump.
  nlohmann::json Run(std::vector<std::string> flags, const std::string& name) const {
    const auto dump = _folder / (name + ".json");
    flags.insert(flags.end(), {"--headless", "--scene", kBakery, "--data-dir", Data().string(), "--dump-state", dump.string()});
    const auto log = _folder / (name + ".log");
    EXPECT_EQ(RunLoafline(flags, log), 0) << ReadTextFile(log);
    output = ReadTextFile(log);
    return ReadJsonFile(dump);
  }

  std::filesystem::path Input(const std::string& name, const std::string& events) const {
    return _folder.Write(name + ".json", "{\"events\": [" + events + "]}");
  }

  TempFolder _folder;
  mutable std::string output;
};

TEST_F(NewGameTest, TwoTapsInTheSettingsStartOverAndKeepTheSave) {
  PlayedBakery();
  const auto taps = Input("taps", R"({"time": 0.5, "button": "SettingsButton"}, {"time": 1.0, "button": "NewGame"},
                                     {"time": 2.0, "button": "NewGame"})");
  const nlohmann::json state = Run({"--input", taps.string(), "--seconds", "3"}, "taps");

  EXPECT_EQ(state["tutorial"]["step"], 0);
  EXPECT_EQ(state["prefs"].value("PlayerMoney", 0), 0) << state["prefs"];
  EXPECT_FALSE(state["prefs"].contains("musicSourceSaves")) << "the settings start fresh too";
  const auto backups = Platform::StoreBackups::List(Store());
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(state["newGame"]["previousSave"], backups[0].string());
  EXPECT_EQ(state["newGame"]["caption"], "New game");
  // The notice names the backup; the old save is whole.
  EXPECT_EQ(state["newGame"]["notice"], "A fresh bakery! Your old one is kept as\n" + backups[0].string());
  const auto old = Platform::PreferenceStore::Open(backups[0]);
  EXPECT_EQ(old->GetInt("_currentStep"), 6);
  EXPECT_EQ(old->GetInt("PlayerMoney"), 321);
}

TEST_F(NewGameTest, OneTapOnlyAsksAndTheQuestionRunsOut) {
  PlayedBakery();
  // The second tap comes after the question has run out: it asks again.
  const auto taps = Input("taps", R"({"time": 0.5, "button": "SettingsButton"}, {"time": 1.0, "button": "NewGame"},
                                     {"time": 6.0, "button": "NewGame"})");
  const nlohmann::json state = Run({"--input", taps.string(), "--seconds", "6.5"}, "taps");
  EXPECT_EQ(state["newGame"]["confirming"], true);
  EXPECT_EQ(state["newGame"]["caption"], "Sure? Tap again to start over");
  EXPECT_EQ(state["prefs"]["PlayerMoney"], 321);
  EXPECT_TRUE(Platform::StoreBackups::List(Store()).empty());
}

TEST_F(NewGameTest, TheFlagStartsOverAndKeepsTheLastThreeSaves) {
  PlayedBakery();
  std::vector<std::filesystem::path> made;
  for (int run = 0; run < 4; ++run) {
    const nlohmann::json state = Run({"--new-game", "--frames", "1"}, "flag" + std::to_string(run));
    EXPECT_EQ(state["tutorial"]["step"], 0);
    made.push_back(state["newGame"]["previousSave"].get<std::string>());
    EXPECT_NE(output.find("New game: the previous save is kept as " + made.back().string()), std::string::npos) << output;
  }
  EXPECT_EQ(Platform::StoreBackups::List(Store()), std::vector(made.begin() + 1, made.end()));
  EXPECT_EQ(Platform::PreferenceStore::Open(made[1])->GetInt("_currentStep"), 0);

  // Without a save there is nothing to keep.
  std::filesystem::remove_all(Data());
  const nlohmann::json fresh = Run({"--new-game", "--frames", "1"}, "fresh");
  EXPECT_EQ(fresh["newGame"]["previousSave"], "");
  EXPECT_NE(output.find("New game: there was no save to keep."), std::string::npos) << output;
}

}  // namespace
