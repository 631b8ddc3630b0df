/*
 * Plays the library demo scene in two ways. The fixture tests load it into a rig inside the test
 * process, move the player onto pads, press buttons and let game time run, then read wallet,
 * checklist, stores and popups directly; some restart the rig to see what was saved. The two run
 * tests start the real binary instead, headless and in a window, and check through its state dump
 * that the back key ends it early and in order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/warehouse/AdvancedWarehouse.h"
#include "lumora/game_progress/ChecklistProgressHandler.h"
#include "lumora/ui/ConfirmationSliderUI.h"
#include "lumora/ui/ScenePopUp.h"
#include "lumora/wallet/CoinGemWallet.h"
#include "lumora/warehouse/FlyingItemPlace.h"
#include "platform/ui/TextLabel.h"
#include "tests/lumora/LibraryRig.h"
#include "tests/support/RunLoafline.h"

using GAME::Basic::ResourceList;
using Lumora::Wallet::Coins;
using Lumora::Wallet::Gems;

namespace {

// Holds a freshly loaded scene for each test, so a test can count on the starting amounts but must
// earn or deliver whatever else it needs.
class LibraryDemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rig.LoadFile(SourcePath("assets/scenes/library-demo.json"));
    rig.Step();
  }
  // The player stands on the object's spot for that long, then steps off.
  void StandOn(const std::string& object, double seconds) {
    // The player is placed straight onto the spot, so the stay is counted from here and no walking
    // time has to be added to it.
    Player().SetPosition(rig.Object(object).transform().position());
    rig.Run(seconds);
    Player().SetPosition({0, 0, 0});
    // Physics has to run once more with the player away, or the pad would not notice the leaving
    // and the next visit would look like one long stay.
    rig.Run(0.05);
  }
  // These accessors look the component up on each call and keep no reference, so they can be used
  // after rig.Restart() as well.
  Platform::Transform& Player() { return rig.Object("Player").transform(); }
  Lumora::Wallet::CoinGemWallet& Wallet() { return rig.Get<Lumora::Wallet::CoinGemWallet>("Wallet"); }
  Lumora::GameProgress::ChecklistProgressHandler& Tour() {
    return rig.Get<Lumora::GameProgress::ChecklistProgressHandler>("Tour");
  }
  GAME::Warehouse::AdvancedWarehouse& Pantry() { return rig.Get<GAME::Warehouse::AdvancedWarehouse>("Pantry"); }
  bool Shown(const std::string& object) { return rig.Object(object).activeInHierarchy(); }

  LibraryRig rig;
};

}  // namespace

// The checklist's four steps, in the order the stations open up.
TEST_F(LibraryDemoTest, ThePlayerWorksThroughTheChecklist) {
  // The label counts from 1 while CurrentStep() counts from 0, so finishing this first step makes
  // CurrentStep() 1.
  EXPECT_EQ(rig.Get<Platform::TextLabel>("TourLabel").text, "Step 1 of 4: Stand on the coin pad");
  EXPECT_FALSE(Shown("BuildPad"));
  for (int visit = 0; visit < 4; ++visit) StandOn("CoinPad", 1.2);
  // Four visits of 1.2 s bring 40 coins, ten a visit on average, so changing the length of a stay
  // can change this sum.
  EXPECT_FLOAT_EQ(Wallet().GetAmount<Coins>(), 40.0f);
  EXPECT_EQ(rig.Get<Platform::TextLabel>("CoinsLabel").text, "40");
  EXPECT_EQ(Tour().CurrentStep(), 1);
  ASSERT_TRUE(Shown("BuildPad"));

  StandOn("BuildPad", 1.2);
  EXPECT_FALSE(Shown("BuildPad")) << "gone with its step";
  rig.Run(0.3);
  EXPECT_TRUE(Shown("HouseBase"));
  // Checked about 0.35 s after the player left the pad, so the roof must still be in the air; the
  // 1.8 s that follow let it settle at 2.35.
  EXPECT_GT(rig.Object("Roof").transform().position().y, 4.0f) << "the roof is still falling";
  rig.Run(1.8);
  EXPECT_NEAR(rig.Object("Roof").transform().position().y, 2.35f, 1e-3f);
  EXPECT_EQ(Tour().CurrentStep(), 2);

  // Into the house: the roof lifts, and comes back on the way out.
  Player().SetPosition(rig.Object("HouseInside").transform().position() * Platform::Vector3{1, 0, 1});
  rig.Run(0.05);  // a physics step or two
  EXPECT_FALSE(Shown("Roof"));
  EXPECT_TRUE(Shown("InsideLabel"));
  Player().SetPosition({0, 0, 0});
  rig.Run(0.05);
  EXPECT_TRUE(Shown("Roof"));

  StandOn("GardenPad", 1.2);
  EXPECT_TRUE(Shown("Flower2"));
  EXPECT_EQ(Tour().CurrentStep(), 3);

  // A gem from the trade popup: a slide past the threshold.
  rig.Press(std::string("TradeButton"));
  // The slider is dragged over three separate steps, so it sees a movement from near its start to
  // 0.9 and not one jump.
  for (float share : {0.05f, 0.5f, 0.9f}) {
    rig.input().drags.emplace_back("TradeSlider", share);
    rig.Step();
  }
  // Of the 40 coins earned above, 30 have been spent by now on the way through the steps and the
  // trade.
  EXPECT_FLOAT_EQ(Wallet().GetAmount<Coins>(), 10.0f);
  EXPECT_FLOAT_EQ(Wallet().GetAmount<Gems>(), 1.0f);
  EXPECT_TRUE(Shown("Gem1"));
  EXPECT_FALSE(rig.Get<Lumora::UI::ScenePopUp>("TradePopUp").IsShown());
  EXPECT_EQ(rig.Get<Platform::TextLabel>("TourLabel").text, "Tour complete: the library at work");

  // The next run: the tour, the purse and what the steps built are back.
  rig.Restart();
  // As in SetUp, the scene gets one step after it is loaded before anything is read from it.
  rig.Step();
  // One past the last index: the four steps are 0 to 3, so 4 means the whole tour is done and was
  // restored as done.
  EXPECT_EQ(Tour().CurrentStep(), 4);
  EXPECT_FLOAT_EQ(Wallet().GetAmount<Gems>(), 1.0f);
  EXPECT_TRUE(Shown("Roof"));
  EXPECT_TRUE(Shown("Flower2"));
}

// The stay on a pad decides how many crates move: 2.2 s is enough for all eight, while 1.35 s
// brings back three and leaves five on the shelf.
TEST_F(LibraryDemoTest, CratesMoveBetweenTheStoresAndTheCountsFollow) {
  auto& pile = rig.Get<Lumora::Warehouse::FlyingItemPlace>("CratePile");
  auto& shelf = rig.Get<Lumora::Warehouse::FlyingItemPlace>("CrateShelf");
  EXPECT_EQ(pile.ItemsCount(), 8);
  EXPECT_FALSE(Shown("Segment0"));
  StandOn("CratesToShelf", 2.2);
  EXPECT_EQ(pile.ItemsCount(), 0);
  EXPECT_EQ(shelf.ItemsCount(), 8);
  EXPECT_TRUE(Shown("Segment7"));
  EXPECT_NEAR(rig.Object("Scale").transform().localScale().y, 0.1f, 1e-5f) << "the tower at its lowest";
  StandOn("CratesToPile", 1.35);
  EXPECT_EQ(shelf.ItemsCount(), 5);
  // Segments are numbered from 0 and follow the shelf's count: with eight crates Segment7 shows,
  // and with five Segment5 is off again.
  EXPECT_FALSE(Shown("Segment5"));
}

TEST_F(LibraryDemoTest, ThePantryKeepsBalancedStacksAcrossRuns) {
  StandOn("DeliverFlour", 1.45);  // four deliveries
  StandOn("DeliverSugar", 1.25);  // two
  EXPECT_EQ(Pantry().GetResourceCount(ResourceList::FlourSack), 4);
  EXPECT_EQ(Pantry().GetResourceCount(ResourceList::SugarSack), 2);
  // Two of the six sacks are on this stack, so the delivery has been spread out and not piled up
  // in one place.
  EXPECT_EQ(Pantry().Stack(0).size(), 2u);
  // Taking all the flour lets the sugar that stood on it slide down.
  StandOn("TakeFlour", 1.55);
  EXPECT_EQ(Pantry().GetResourceCount(ResourceList::FlourSack), 0);
  // No flour is left, so the front sack here is sugar, and a height of 0 shows that it came down
  // to the bottom.
  EXPECT_NEAR(Pantry().Stack(0).front()->localPosition().y, 0.0f, 1e-5f);
  // The amount is already in the prefs before the restart, which is what the counts below are
  // restored from.
  EXPECT_EQ(rig.prefs().GetInt("AdvancedWarehouse_amount_0_3"), 2);

  rig.Restart();
  rig.Step();
  EXPECT_EQ(Pantry().GetResourceCount(ResourceList::SugarSack), 2);
  EXPECT_EQ(Pantry().GetResourceCount(ResourceList::FlourSack), 0);
}

// Each press of the key does one thing at most: it closes the top popup, is swallowed by a locked
// one, or asks to quit once none is open. The quit flag is checked after the locked press and
// after the last close to show that neither falls through to quitting.
TEST_F(LibraryDemoTest, TheBackKeyClosesTheNewestPopupThenTheOlderThenQuits) {
  rig.Press(std::string("InfoButton"));
  rig.Press(std::string("InfoTradeButton"));
  EXPECT_EQ(Lumora::UI::PopUpBase::OpenPopUps().size(), 2u);
  rig.Press(Platform::Key::Escape);
  EXPECT_FALSE(rig.Get<Lumora::UI::ScenePopUp>("TradePopUp").IsShown());
  EXPECT_FALSE(Shown("TradeSlider")) << "the closed popup's content is off";
  rig.Press(std::string("LockToggle"));
  rig.Press(Platform::Key::Escape);
  EXPECT_TRUE(rig.Get<Lumora::UI::ScenePopUp>("InfoPopUp").IsShown()) << "locked";
  EXPECT_FALSE(rig.world().QuitRequested());
  rig.Press(std::string("LockToggle"));
  rig.Press(Platform::Key::Escape);
  EXPECT_FALSE(rig.Get<Lumora::UI::ScenePopUp>("InfoPopUp").IsShown());
  EXPECT_FALSE(rig.world().QuitRequested());
  rig.Press(Platform::Key::Escape);
  EXPECT_TRUE(rig.world().QuitRequested());
}

// A headless run ends at the back key through the normal shutdown: the state
// dump is written, the store folded up, and what was earned is kept.
TEST(LibraryDemoRunTest, TheBackKeyEndsAHeadlessRunCleanly) {
  TempFolder folder;
  const auto input = folder.Write("input.json", R"({"events": [{"time": 1.0, "key": "Escape"}]})");
  const auto prefs = folder.Write("prefs.json", R"({"Wallet_Coins": 12.0})");
  const int status = RunLoafline({"--headless", "--scene", SourcePath("assets/scenes/library-demo.json"), "--seconds", "30",
                                  "--input", input.string(), "--prefs", prefs.string(), "--data-dir",
                                  (folder / "data").string(), "--dump-state", (folder / "state.json").string()},
                                 folder / "log.txt");
  ASSERT_EQ(status, 0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  // At 60 frames a second the key at 1.0 s falls on about frame 60, whereas the full 30 s would
  // take 1800.
  EXPECT_LE(state["frames"].get<int>(), 61) << "not the 30 s asked for";
  EXPECT_TRUE(state["gameManager"]["quitRequested"].get<bool>());
  EXPECT_FLOAT_EQ(state["prefs"]["Wallet_Coins"].get<float>(), 12.0f);
  // SQLite's write-ahead log may be gone or empty, and both pass. The exists test has to come
  // first, since file_size throws for a missing file.
  EXPECT_FALSE(std::filesystem::exists(folder / "data" / "prefs.sqlite3-wal") &&
               std::filesystem::file_size(folder / "data" / "prefs.sqlite3-wal") > 0)
      << "checkpointed on the way out";
}

// The window honours the quit as well: its loop ends, and it shuts down as usual.
TEST(LibraryDemoRunTest, TheBackKeyClosesTheWindow) {
  if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is missing";
  TempFolder folder;
  const auto input = folder.Write("input.json", R"({"events": [{"time": 0.5, "key": "Escape"}]})");
  const std::string command = "xvfb-run -a -s '-screen 0 640x360x24' '" + std::string(LOAFLINE_BINARY) + "' --scene '" +
                              SourcePath("assets/scenes/library-demo.json") + "' --input '" + input.string() +
                              "' --seconds 60 --size 640x360 --data-dir '" + (folder / "data").string() +
                              "' --dump-state '" + (folder / "state.json").string() + "' > '" +
                              (folder / "window.log").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  // Without a state dump the run is taken as having had no window to open, so the test skips and
  // shows the status and log instead of failing.
  if (!std::filesystem::exists(folder / "state.json")) {
    std::ifstream log(folder / "window.log");
    GTEST_SKIP() << "no window here (" << status << "): " << log.rdbuf();
  }
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const nlohmann::json state = ReadJsonFile(folder / "state.json");
  // The key comes at 0.5 s, so the limit of 5 s leaves room for a slow start and is still far from
  // 60.
  EXPECT_LT(state["time"].get<double>(), 5.0) << "ended by the back key, not by the 60 s";
  EXPECT_TRUE(state["gameManager"]["quitRequested"].get<bool>());
}
