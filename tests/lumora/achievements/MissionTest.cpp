/*
 * Drives an earning mission and a daily treasure mission through a real world loaded from JSON
 * that the fixture writes to a temporary folder. The fixture owns the folder, the preference store
 * and the world, while Start() replaces just the world, so a second Start() in a test acts as a
 * restart of the game on the same saved data. Tests change missions by direct calls or a scripted
 * button press, step the world frame by frame, then read the results from the missions, the list
 * entries or the store. The pointers to the manager and missions belong to the current world and
 * have to be fetched anew after a restart, which Start() does.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lumora/achievements/EarnMission.h"
#include "lumora/achievements/MissionManager.h"
#include "lumora/achievements/MissionUIItem.h"
#include "lumora/achievements/TreasureMission.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/Clock.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::Achievements;

namespace {

// Run() turns seconds into frames at 60 to the second, so this step and that factor have to change
// together.
constexpr double Frame = 1.0 / 60.0;

class MissionTest : public ::testing::Test {
 protected:
  // The store opens inside the folder, which works because folder is declared before prefs and
  // members are built in declaration order.
  MissionTest() : prefs(Platform::PreferenceStore::Open(folder / "prefs.sqlite3")) {
    // The reward labels hang below their currency icons, so switching an icon off takes its amount
    // out of view with it. The button's name is what the scripted press refers to, and its onClick
    // leads to ClaimButton on the entry.
    folder.Write("entry.json", R"({ "objects": [
      { "id": "entry", "name": "MissionEntry", "components": [ { "type": "MissionUIItem", "background": "bg", "icon": "icon",
          "descriptionText": "description", "valueText": "value", "rewardText": "reward", "hardRewardText": "hardReward",
          "moneyIcon": "coin", "hardMoneyIcon": "gem", "slider": "bar", "claimButton": "claim" } ] },
      { "id": "bg", "parent": "entry", "components": [ { "type": "Image" } ] },
      { "id": "icon", "parent": "entry", "components": [ { "type": "Image" } ] },
      { "id": "description", "parent": "entry", "components": [ { "type": "TextLabel" } ] },
      { "id": "value", "parent": "entry", "components": [ { "type": "TextLabel" } ] },
      { "id": "coin", "parent": "entry" },
      { "id": "reward", "parent": "coin", "components": [ { "type": "TextLabel" } ] },
      { "id": "gem", "parent": "entry" },
      { "id": "hardReward", "parent": "gem", "components": [ { "type": "TextLabel" } ] },
      { "id": "bar", "parent": "entry", "components": [ { "type": "Slider" } ] },
      { "id": "claim", "name": "Claim", "parent": "entry", "components": [ { "type": "Button", "onClick": [
          { "target": "entry", "method": "ClaimButton" } ] } ] } ] })");
    // The earning mission comes before the treasure mission, and the tests count on that order:
    // Entries()[0] is the first and Entries()[1] the second. The saveId becomes part of the
    // preference keys, as in Mission_1_Level. The badge starts inactive, so a test that finds it
    // active knows that the missions switched it on.
    folder.Write("scene.json", R"({ "objects": [
      { "id": "missions", "name": "Missions", "components": [
          { "type": "MissionManager", "popupAnimatorWrapper": "popup", "missionUIPrefab": "entry.json",
            "notifyWrapper": "badge", "missionUIWrapper": "list" },
          { "type": "EarnMission", "saveId": 1, "sprite": "coins" },
          { "type": "TreasureMission", "saveId": 2, "sprite": "chest" } ] },
      { "id": "badge", "name": "Badge", "active": false },
      { "id": "popup", "name": "MissionPopup", "components": [ { "type": "Animator" },
          { "type": "ShowHideAnimation", "content": "content" } ] },
      { "id": "content", "parent": "popup" },
      { "id": "list", "name": "MissionList", "parent": "content", "components": [ { "type": "ListLayout" } ] } ] })");
  }
  // Starts (or restarts) the game on the same preference store, on that day.
  void Start(Platform::LocalDateTime today = {2026, 3, 5, 10, 0, 0}) {
    // Ends the old world before the new one is built. Assigning the new world directly would
    // construct it first, and it would load before the old one had made its exit writes.
    world.reset();
    Platform::WorldOptions options;
    options.prefs = prefs.get();
    options.dataFolder = folder / "data";
    world = std::make_unique<Platform::World>(options);
    // The date is set before the scene loads, so the missions already see the requested day while
    // they set themselves up.
    world->GetClock().SetNow(today);
    world->LoadScene(folder / "scene.json");
    manager = world->FindObjectOfType<MissionManager>();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(manager, nullptr);
    earn = world->FindObjectOfType<EarnMission>();
    daily = world->FindObjectOfType<TreasureMission>();
  }
  // The entries, shown or not, in mission order.
  std::vector<MissionUIItem*> Entries() const {
    // The true argument includes inactive entries; without it a hidden daily entry would drop out
    // and the index 1 would point past the end.
    return world->FindObject("MissionList")->GetComponentsInChildren<MissionUIItem>(true);
  }
  // The label is chosen by a pointer to member, so one helper reads whichever text field of an
  // entry the caller names.
  std::string Text(MissionUIItem* entry, Platform::Ref<Platform::TextLabel> MissionUIItem::*label) const {
    return (entry->*label)->text;
  }
  void Run(double seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame count: 1.1 seconds gives 66
    // frames even if the product comes out a hair below 66.
    for (int frame = 0; frame < static_cast<int>(seconds * 60 + 0.5); ++frame) world->Step(Frame);
  }
  int Stored(const std::string& key) const { return prefs->GetInt(key); }

  // The order of these three members matters: they are destroyed in reverse, so the world goes
  // first and can still write to the store, and the store closes before its folder goes.
  TempFolder folder;
  std::unique_ptr<Platform::PreferenceStore> prefs;
  std::unique_ptr<Platform::World> world;
  // Borrowed from the world; they dangle once it is reset, until Start() sets them again.
  MissionManager* manager = nullptr;
  EarnMission* earn = nullptr;
  TreasureMission* daily = nullptr;
};

}  // namespace

TEST_F(MissionTest, TargetsAndRewardsFollowTheLevel) {
  Start();
  struct Row {
    std::int32_t level, target, money, premium, treasureMoney;
  };
  // The earning target is 500 doubled per level, so level 11 needs 500 * 2048 = 1024000. Levels 3,
  // 7 and 11 pay 1, 2 and 3 premium in place of money. The treasure column fits 250 times 2.5 to
  // the power of the level, with the power rounded to a whole number and halves going to the even
  // one: level 1 gives 2.5, taken as 2, hence 500, and level 3 gives 15.625, taken as 16, hence
  // 4000.
  const Row rows[] = {{0, 500, 50, 0, 250},          {1, 1000, 100, 0, 500},       {2, 2000, 150, 0, 1500},
                      {3, 4000, 0, 1, 4000},         {4, 8000, 400, 0, 9750},      {5, 16000, 700, 0, 24500},
                      {6, 32000, 1200, 0, 61000},    {7, 64000, 0, 2, 152500},     {8, 128000, 3500, 0, 381500},
                      {11, 1024000, 0, 3, 5960500}};
  for (const Row& row : rows) {
    earn->SetLevel(row.level);
    daily->SetLevel(row.level);
    EXPECT_EQ(earn->GetAmountNeeded(), row.target) << row.level;
    EXPECT_EQ(earn->GetRewardMoney(row.level), row.money) << row.level;
    EXPECT_EQ(earn->GetRewardHardMoney(row.level), row.premium) << row.level;
    EXPECT_EQ(daily->GetRewardMoney(row.level), row.treasureMoney) << row.level;
    EXPECT_EQ(daily->GetAmountNeeded(), 1);
  }
  // The last level whose doubled target fits: 500 * 2^22 is 2097152000, and one more doubling
  // would pass 2147483647.
  earn->SetLevel(22);
  EXPECT_EQ(earn->GetAmountNeeded(), 2'097'152'000);
  earn->SetLevel(23);  // beyond the 32-bit range: held at its limit, never negative
  EXPECT_EQ(earn->GetAmountNeeded(), std::numeric_limits<std::int32_t>::max());
  earn->SetLevel(0);
  EXPECT_EQ(earn->GetDescription(), "Earn <color=#FF2FAB>500</color>");
  // Level 2 needs 2000, which the description shortens to 2.0K, while 500 stays as it is. The
  // value text of an entry is not shortened: it shows 1000 in full.
  earn->SetLevel(2);
  EXPECT_EQ(earn->GetDescription(), "Earn <color=#FF2FAB>2.0K</color>");
}

TEST_F(MissionTest, AFreshListShowsEachMissionAtLevelZero) {
  Start();
  const std::vector<MissionUIItem*> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(Text(entries[0], &MissionUIItem::descriptionText), "Earn <color=#FF2FAB>500</color>");
  EXPECT_EQ(Text(entries[0], &MissionUIItem::valueText), "0 / 500");
  EXPECT_EQ(Text(entries[0], &MissionUIItem::rewardText), "+50");
  // Level 0 pays money and no premium, so the coin shows and the gem does not.
  EXPECT_TRUE(entries[0]->moneyIcon->activeSelf());
  EXPECT_FALSE(entries[0]->hardMoneyIcon->activeSelf());
  EXPECT_FALSE(entries[0]->claimButton->interactable);
  // The tint of an unfinished mission; the background turns white on completion.
  EXPECT_EQ(entries[0]->background->color, (Platform::Color{227 / 255.0f, 229 / 255.0f, 245 / 255.0f, 1}));
  EXPECT_EQ(Text(entries[1], &MissionUIItem::descriptionText), "Find a treasure");
  EXPECT_EQ(Text(entries[1], &MissionUIItem::rewardText), "+250");
  EXPECT_TRUE(entries[1]->gameObject().activeSelf());
  EXPECT_FALSE(world->FindObject("Badge")->activeSelf());
}

TEST_F(MissionTest, EarningCompletesTheMissionAndAClaimLevelsItUpAcrossARestart) {
  Start();
  earn->Increment(0, -200);  // spending counts nothing
  // The second argument is the one this mission counts; other tests pass 0 as the first and still
  // see progress. The fraction does not show in the whole-number counter.
  earn->Increment(120, 120.4f);
  EXPECT_EQ(earn->GetProgress(), 120);
  earn->Increment(5000, 1e6f);  // far beyond: exactly the target
  EXPECT_EQ(earn->GetProgress(), 500);
  EXPECT_TRUE(earn->completed());
  earn->Increment(5000, 10);
  EXPECT_EQ(earn->GetProgress(), 500);
  // The same entry is read again after the claim, which shows that the list updates its entries in
  // place.
  MissionUIItem* entry = Entries()[0];
  EXPECT_EQ(Text(entry, &MissionUIItem::valueText), "500 / 500");
  EXPECT_FLOAT_EQ(entry->slider->value, 1.0f);
  EXPECT_TRUE(entry->claimButton->interactable);
  EXPECT_EQ(entry->background->color, (Platform::Color{1, 1, 1, 1}));

  // The player opens the list and presses the claim button.
  manager->ShowPopup();
  world->Step(Frame);
  // The press is stamped one frame ahead of the current time, so the next step reaches it. It
  // travels through the button's onClick, which checks the wiring in the template as well as the
  // claim itself.
  world->GetInput().SetSource(std::make_unique<Platform::ScriptedInput>(
      std::vector<Platform::ScriptedInput::Event>{{.time = world->GetTime().time() + Frame, .button = "Claim"}}));
  world->Step(Frame);
  EXPECT_EQ(earn->Level(), 1);
  // The counter restarts at zero; nothing earned beyond the old target carries over into the new
  // level.
  EXPECT_EQ(earn->GetProgress(), 0);
  EXPECT_FALSE(earn->completed());
  EXPECT_EQ(Text(entry, &MissionUIItem::valueText), "0 / 1000");
  EXPECT_EQ(Text(entry, &MissionUIItem::rewardText), "+100");
  EXPECT_FALSE(entry->claimButton->interactable);

  // The extra tenth of a second makes sure that a save check falls within the run.
  Run(MissionManager::SaveInterval + 0.1);
  EXPECT_EQ(Stored("Mission_1_Level"), 1);
  EXPECT_EQ(Stored("Mission_1_Progress"), 0);
  Start();
  EXPECT_EQ(earn->Level(), 1);
  EXPECT_EQ(earn->GetAmountNeeded(), 1000);
}

TEST_F(MissionTest, CountersReachTheStoreAtTheSaveCheckAndAtExit) {
  Start();
  world->Step(Frame);  // the first check, at once
  earn->Increment(0, 200);
  Run(1.0);
  EXPECT_EQ(Stored("Mission_1_Progress"), 0);  // waits for the check
  // Now 2.1 seconds have passed since the first check, so the test holds for a save interval above
  // 1 second and up to about 2.1.
  Run(1.1);
  EXPECT_EQ(Stored("Mission_1_Progress"), 200);
  EXPECT_EQ(Stored("Mission_1_Level"), 0);
}

TEST_F(MissionTest, AStoredCounterAboveTheTargetStartsCompleteWithTheBadge) {
  // Stored before Start() because the missions take up their counters when the scene loads.
  prefs->SetInt("Mission_1_Level", 3);
  prefs->SetInt("Mission_1_Progress", 999999);
  Start();
  // Level 3 needs 500 * 8 = 4000, and the larger stored value is cut down to that.
  EXPECT_EQ(earn->GetProgress(), 4000);
  EXPECT_TRUE(earn->completed());
  EXPECT_TRUE(world->FindObject("Badge")->activeSelf());
  MissionUIItem* entry = Entries()[0];
  EXPECT_EQ(Text(entry, &MissionUIItem::hardRewardText), "+1");
  EXPECT_FALSE(entry->moneyIcon->activeSelf());
  EXPECT_TRUE(entry->hardMoneyIcon->activeSelf());
  manager->HidePopup();
  // Closing the popup clears the badge although the mission is still complete and unclaimed.
  EXPECT_FALSE(world->FindObject("Badge")->activeSelf());
}

// Progress goes 0, 500, 0 between two checks, so a comparison of progress alone would find nothing
// to write. The change of level from 0 to 1 has to count too.
TEST_F(MissionTest, AClaimRightAfterCompletionStillReachesTheStore) {
  Start();
  world->Step(Frame);
  earn->Increment(0, 500);
  earn->Claim();  // within the same save interval: the counter is back where it was written
  Run(MissionManager::SaveInterval + 0.1);
  EXPECT_EQ(Stored("Mission_1_Level"), 1);
}

TEST_F(MissionTest, AnOrderlyExitWritesWhatTheLastCheckMissed) {
  Start();
  world->Step(Frame);
  earn->Increment(0, 321);
  // No save check has run since the increment, so the value can reach the store only through the
  // world's destruction. After this line earn no longer points to a live mission.
  world.reset();
  EXPECT_EQ(Stored("Mission_1_Progress"), 321);
}

TEST_F(MissionTest, TheDailyTreasureCountsOncePerCalendarDay) {
  Start({2026, 3, 5, 10, 0, 0});
  daily->Increment();
  daily->Increment();
  EXPECT_EQ(daily->GetProgress(), 1);
  EXPECT_EQ(prefs->GetString(TreasureMission::TreasureFoundTimeKey), "2026-03-05T10:00:00");
  daily->Claim();
  EXPECT_EQ(daily->Level(), 1);
  MissionUIItem* entry = Entries()[1];
  EXPECT_FALSE(entry->gameObject().activeSelf());  // found today: hidden after the claim

  // Nearly fourteen hours after the find but on the same date: the calendar day decides, not the
  // time elapsed.
  Start({2026, 3, 5, 23, 59, 59});
  EXPECT_TRUE(daily->DailyTreasureFound());
  EXPECT_FALSE(Entries()[1]->gameObject().activeSelf());
  // The same day of the next month is another day.
  Start({2026, 4, 5, 8, 0, 0});
  EXPECT_FALSE(daily->DailyTreasureFound());
  EXPECT_TRUE(Entries()[1]->gameObject().activeSelf());
  daily->Increment();
  EXPECT_EQ(daily->GetProgress(), 1);
  // Across a year boundary too.
  Start({2027, 4, 5, 8, 0, 0});
  EXPECT_FALSE(daily->DailyTreasureFound());
}

TEST_F(MissionTest, AnUnreadableFindTimeCountsAsNoFindAndIsReportedOnce) {
  prefs->SetString(TreasureMission::TreasureFoundTimeKey, "05.03.2026 10:00:00");
  // Capturing starts before the world does, so messages from loading are included.
  const Platform::LogCapture log;
  Start();
  EXPECT_FALSE(daily->DailyTreasureFound());
  EXPECT_TRUE(Entries()[1]->gameObject().activeSelf());
  int reports = 0;
  // The comparison yields 0 or 1, so the sum is the number of log lines that mention the key.
  for (const auto& line : log.Lines()) reports += line.text.find("TreasureFoundTime") != std::string::npos;
  EXPECT_EQ(reports, 1);
  daily->Increment();
  EXPECT_EQ(daily->GetProgress(), 1);
  // The new find replaces the unreadable text with a time in the expected form.
  EXPECT_EQ(prefs->GetString(TreasureMission::TreasureFoundTimeKey), "2026-03-05T10:00:00");
}

TEST_F(MissionTest, TheDumpListsTheMissions) {
  Start();
  earn->Increment(0, 70);
  // A missing key makes at() throw, which fails the test instead of yielding an empty value.
  const nlohmann::json state = Platform::StateReport::Build(*world).at("missions");
  ASSERT_EQ(state.at("list").size(), 2u);
  EXPECT_EQ(state.at("list")[0].at("type"), "EarnMission");
  EXPECT_EQ(state.at("list")[0].at("progress"), 70);
  EXPECT_EQ(state.at("list")[1].at("target"), 1);
  EXPECT_EQ(state.at("badge"), false);
}
