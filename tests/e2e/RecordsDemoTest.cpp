/*
 * Plays the records demo inside the test process with scripted button and key presses. Start
 * builds a world around a list of events, Run advances it frame by frame, and the tests then read
 * popups, components and saved values. The preference store and the data folder belong to the
 * fixture and outlive each world, so a second Start acts as a restart of the game.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "lumora/achievements/AchievementManager.h"
#include "lumora/achievements/EarnMission.h"
#include "lumora/achievements/TreasureFoundUI.h"
#include "lumora/achievements/TreasureObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/RunLoafline.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::Achievements;

namespace {

constexpr double Frame = 1.0 / 60.0;

Platform::ScriptedInput::Event At(double time, const std::string& button) {
  Platform::ScriptedInput::Event event;
  event.time = time;
  event.button = button;
  return event;
}

Platform::ScriptedInput::Event KeyAt(double time, Platform::Key key) {
  Platform::ScriptedInput::Event event;
  event.time = time;
  event.pressesKey = true;
  event.key = key;
  return event;
}

class RecordsDemoTest : public ::testing::Test {
 protected:
  RecordsDemoTest() : prefs(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {}
  void Start(std::vector<Platform::ScriptedInput::Event> events) {
    // The old world is destroyed before the new one is built, so two worlds never use the store
    // and the data folder at once.
    world.reset();
    Platform::WorldOptions options;
    // The world gets a plain pointer; the fixture keeps ownership.
    options.prefs = prefs.get();
    options.dataFolder = folder / "data";
    world = std::make_unique<Platform::World>(options);
    world->GetInput().SetSource(std::make_unique<Platform::ScriptedInput>(std::move(events)));
    world->LoadScene(SourcePath("assets/scenes/records-demo.json"));
  }
  void Run(double seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 0.6 s gives 36 steps.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) world->Step(Frame);
  }
  // Looks at the popup's first child, not the popup object itself. The popup must exist and have a
  // child.
  bool Shown(const std::string& popup) const {
    return world->FindObject(popup)->transform().children()[0]->gameObject().activeSelf();
  }

  // The order of these members matters: the store is opened inside the folder, and destruction
  // runs backwards, so the world goes before the store it points to.
  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> prefs;
  std::unique_ptr<Platform::World> world;
};

}  // namespace

TEST_F(RecordsDemoTest, APlayerFindsATreasureAndKeepsIt) {
  std::vector<Platform::ScriptedInput::Event> events{At(0.5, "TreasuresButton")};
  // The presses are three frames apart and the last comes at 1.0 + 199 * 0.05 = 10.95 s, well
  // within the wait below.
  for (int press = 0; press < 200; ++press) events.push_back(KeyAt(1.0 + press * 0.05, Platform::Key::S));
  Start(events);
  Run(0.6);
  EXPECT_TRUE(Shown("CollectionPopup"));
  auto* manager = world->FindObjectOfType<AchievementManager>();
  for (int frame = 0; frame < 15 * 60 && !manager->CurrentTreasureObject(); ++frame) world->Step(Frame);
  auto* pickup = dynamic_cast<TreasureObject*>(manager->CurrentTreasureObject());
  ASSERT_NE(pickup, nullptr) << "200 rolls of six treasures spawn one";
  // Copied now because the pickup is no longer current once collected, and the id is needed again
  // after the restart.
  const std::int32_t found = pickup->treasure().id;

  // The player walks into the chest.
  world->FindObject("Player")->transform().SetPosition(pickup->transform().position());
  Run(0.1);
  EXPECT_EQ(manager->CurrentTreasureObject(), nullptr);
  EXPECT_TRUE(Shown("FoundPopup"));
  // Ids start at 1 and the list at 0, so id 3 is found at index 2.
  EXPECT_EQ(world->FindObjectOfType<TreasureFoundUI>()->titleText->text, manager->treasures[static_cast<std::size_t>(found - 1)].title);
  EXPECT_TRUE(std::filesystem::exists(folder / "data" / "Saves" / "General" / "achievements.bsf"));

  Start({});
  // The earlier pointer belonged to the world that Start has just destroyed.
  manager = world->FindObjectOfType<AchievementManager>();
  for (const TreasureSaveData& state : manager->SaveStates()) EXPECT_EQ(state.claimed, state.id == found) << state.id;
  EXPECT_FALSE(Shown("FoundPopup"));
  EXPECT_FALSE(Shown("CollectionPopup"));
}

TEST_F(RecordsDemoTest, ACompletedMissionIsClaimedWithItsButton) {
  // Stored before Start, so the mission is already complete when the scene loads.
  prefs->SetInt("Mission_1_Progress", 500);
  Start({At(0.5, "MissionsButton"), At(1.0, "ClaimButton"), At(1.5, "MissionClose")});
  Run(0.2);
  EXPECT_TRUE(world->FindObject("MissionBadge")->activeSelf());
  // The clock now stands at 1.2 s, after the claim at 1.0 s and before the close at 1.5 s.
  Run(1.0);
  EXPECT_TRUE(Shown("MissionPopup"));
  EXPECT_EQ(world->FindObjectOfType<EarnMission>()->Level(), 1);
  Run(2.5);
  EXPECT_FALSE(Shown("MissionPopup"));
  EXPECT_FALSE(world->FindObject("MissionBadge")->activeSelf());
  EXPECT_EQ(prefs->GetInt("Mission_1_Level"), 1);
  EXPECT_EQ(prefs->GetInt("Mission_1_Progress"), 0);
}
