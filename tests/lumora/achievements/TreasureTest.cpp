/*
 * Tests the treasure collection from the roll that spawns a pickup to the claim, the popup and the
 * save file. The fixture writes a scene with a given catalogue into a temporary folder and loads
 * it into a seeded world. Load has to run first in a test, because it sets the manager pointer
 * that the other helpers use. Finds are checked in the running world, in the saved file and, in
 * one test, in a second world opened on the same data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lumora/achievements/AchievementManager.h"
#include "lumora/achievements/AchievementUIItem.h"
#include "lumora/achievements/TreasureFoundUI.h"
#include "lumora/achievements/TreasureObject.h"
#include "lumora/basic/FileSystemIO.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSource.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/lumora/achievements/TreasureRig.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::Achievements;
using Lumora::Basic::FileSystemIO;

namespace {

constexpr double Frame = 1.0 / 60.0;
// Tests rely on the order: index 0 is the Rare one with a reward, index 1 the Common one without.
// Leaving out rewardHardMoney is what lets the popup test cover a treasure that pays nothing.
const char* const kTwoTreasures = R"([
  { "title": "Golden Whisk", "id": 1, "rarity": "Rare", "sprite": "whisk", "rewardHardMoney": 5 },
  { "title": "Old Spoon", "id": 2, "rarity": "Common", "sprite": "spoon" } ])";

class TreasureTest : public ::testing::Test {
 protected:
  TreasureTest() : world(Options()) {}
  Platform::WorldOptions Options() {
    Platform::WorldOptions options;
    // A fixed seed makes each test see the same rolls on every run, so the tests that depend on
    // chance do not vary.
    options.seed = 7;
    options.dataFolder = folder / "data";
    return options;
  }
  // ASSERT_NE returns from the function it stands in, which is why this has to stay a void
  // function.
  void Load(const std::string& catalogue = kTwoTreasures) {
    world.LoadScene(folder.Write("scene.json", WriteTreasureScene(folder, catalogue)));
    manager = world.FindObjectOfType<AchievementManager>();
    ASSERT_NE(manager, nullptr);
  }
  TreasureObject* Pickup() const { return dynamic_cast<TreasureObject*>(manager->CurrentTreasureObject()); }
  // Rolls until a pickup lies in the world (a fixed seed makes this deterministic).
  TreasureObject& RollUntilSpawned() {
    // The limit turns a catalogue that never spawns into a failed check instead of an endless
    // loop.
    for (int roll = 0; roll < 10000 && !Pickup(); ++roll) manager->TryToSpawnTreasure();
    EXPECT_NE(Pickup(), nullptr);
    return *Pickup();
  }
  // Sets the object down on the spot without passing the points in between. The two frames give
  // the contact time to take effect before the caller checks anything.
  void Walk(const std::string& object, Platform::Vector3 to) {
    world.FindObject(object)->transform().SetPosition(to);
    world.Step(Frame);
    world.Step(Frame);
  }
  // The list's entries, shown or not.
  std::vector<AchievementUIItem*> Entries() const {
    return world.FindObject("List")->GetComponentsInChildren<AchievementUIItem>(true);
  }
  // Spells out where FileSystemIO puts a file of the General folder, so it has to change together
  // with that layout.
  std::filesystem::path SaveFile() const { return folder / "data" / "Saves" / "General" / "achievements.bsf"; }

  // Must stay declared before the world: members are built in this order, and the world's options
  // already read the folder. Destruction runs the other way round, so the folder outlives the
  // world.
  TempFolder folder;
  Platform::World world;
  AchievementManager* manager = nullptr;
};

}  // namespace

TEST_F(TreasureTest, TheListShowsEveryTreasureInItsRarityColours) {
  Load();
  world.Step(Frame);
  manager->ShowPopup();
  world.Step(Frame);
  const std::vector<AchievementUIItem*> entries = Entries();
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0]->titleText->text, "Golden Whisk");
  EXPECT_EQ(entries[0]->rareText->text, "Rare");
  EXPECT_EQ(entries[0]->rareText->color, (Platform::Color{1, 1, 1, 1}));  // not Common: opaque white
  EXPECT_NE(entries[1]->rareText->color, (Platform::Color{1, 1, 1, 1}));  // Common keeps the template's colour
  EXPECT_EQ(entries[1]->rareText->text, "Common");
  // Both colour lists are indexed by rarity, and Rare is 1. Reordering the rarities without
  // reordering the lists would give entries the wrong colours.
  EXPECT_EQ(entries[0]->borderImage->color, manager->rareColors[1]);
  EXPECT_EQ(entries[0]->background->color, manager->rareColorBackground[1]);
  EXPECT_EQ(entries[1]->iconImage->sprite, "spoon");
  EXPECT_EQ(entries[1]->iconImage->color.a, 0.5f);  // not found: the template's tint
  // The list stacks its entries.
  EXPECT_NEAR(entries[1]->titleText->anchor.y - entries[0]->titleText->anchor.y, 0.1f, 1e-6f);
}

TEST_F(TreasureTest, OneCommonTreasureSpawnsOnAboutOneRollInSixteen) {
  Load(R"([ { "title": "Old Spoon", "id": 2, "rarity": "Common" } ])");
  // The rates hold whether or not the catalogue has a treasure of that rarity. Together they make
  // 0.136, but with only a Common treasure to find, the measured rate must stay at 0.064: the
  // shares of the absent rarities do not pass to it.
  EXPECT_FLOAT_EQ(manager->ProbabilityOf(TreasureRarity::Common), 0.064f);
  EXPECT_FLOAT_EQ(manager->ProbabilityOf(TreasureRarity::Rare), 0.032f);
  EXPECT_FLOAT_EQ(manager->ProbabilityOf(TreasureRarity::Legendary), 0.024f);
  EXPECT_FLOAT_EQ(manager->ProbabilityOf(TreasureRarity::Epic), 0.016f);
  constexpr int Rolls = 5000;
  int spawned = 0;
  // Has to equal the spawn point in the written scene. Pickups scatter around it in a square on x
  // and z, while the height is kept exactly.
  const Platform::Vector3 point{3, 0.5f, -2};
  for (int roll = 0; roll < Rolls; ++roll) {
    manager->TryToSpawnTreasure();
    if (TreasureObject* pickup = Pickup()) {
      ++spawned;
      const Platform::Vector3 at = pickup->transform().position();
      EXPECT_LE(std::abs(at.x - point.x), AchievementManager::SpawnHalfSize);
      EXPECT_LE(std::abs(at.z - point.z), AchievementManager::SpawnHalfSize);
      EXPECT_FLOAT_EQ(at.y, point.y);
      // A pickup that still lies there blocks further rolls, so it is removed, and a frame is run,
      // before the next roll counts.
      world.Destroy(pickup->gameObject());
      world.Step(Frame);
    }
  }
  // 5000 rolls at 0.064 give 320 spawns on average; the tolerance of 0.01 accepts roughly 270 to
  // 370.
  EXPECT_NEAR(static_cast<double>(spawned) / Rolls, 0.064, 0.01);
}

TEST_F(TreasureTest, ARollWhileAPickupLiesDoesNothing) {
  Load();
  TreasureObject& first = RollUntilSpawned();
  // At the Common rate alone, 2000 rolls would otherwise bring about 128 more spawns.
  for (int roll = 0; roll < 2000; ++roll) manager->TryToSpawnTreasure();
  world.Step(Frame);
  EXPECT_EQ(Pickup(), &first);
  EXPECT_EQ(world.FindObjectsOfType<TreasureObject>().size(), 1u);
}

TEST_F(TreasureTest, TheKeySRollsASpawn) {
  // S goes down in every frame.
  struct PressS : Platform::InputSource {
    void Poll(double, Platform::Input& input) override {
      // Letting go first makes the press count as a new one in each frame; a key that is simply
      // held goes down only once.
      input.ReleaseKey(Platform::Key::S);
      input.PressKey(Platform::Key::S);
    }
  };
  Load();
  world.GetInput().SetSource(std::make_unique<PressS>());
  // Even at the Common rate alone, 300 rolls give about 19 spawns on average, so running out of
  // frames means that the key does not roll.
  for (int frame = 0; frame < 300 && !Pickup(); ++frame) world.Step(Frame);
  EXPECT_NE(Pickup(), nullptr);
}

TEST_F(TreasureTest, OnlyThePlayerClaimsAPickupAndTheFindPersists) {
  Load();
  world.Step(Frame);
  TreasureObject& pickup = RollUntilSpawned();
  // Treasure and position are copied because the claim destroys the pickup, and the reference must
  // not be read after that.
  const Treasure treasure = pickup.treasure();
  const Platform::Vector3 at = pickup.transform().position();
  Walk("Cart", at);
  EXPECT_EQ(Pickup(), &pickup);
  // Nothing is saved before the first claim, so the missing file confirms that the cart's touch
  // did not count as one.
  EXPECT_FALSE(std::filesystem::exists(SaveFile()));

  Walk("Player", at);
  EXPECT_EQ(Pickup(), nullptr);
  EXPECT_TRUE(world.FindObjectsOfType<TreasureObject>().empty());
  const TreasureFoundUI* popup = manager->treasureFoundUI.Get();
  ASSERT_TRUE(popup->shownTreasure().has_value());
  EXPECT_EQ(popup->titleText->text, treasure.title);
  EXPECT_TRUE(popup->animator->GetBool("show"));
  // Which of the two treasures lies there depends on the rolls, so the expectation comes from the
  // treasure itself.
  EXPECT_EQ(popup->rewardWrapper->activeSelf(), treasure.rewardHardMoney > 0);

  // A restart finds the treasure claimed; the other one is not.
  const auto saved = FileSystemIO::Load<TreasureSaveData>(FileSystemIO::SaveFolder::General, "achievements.bsf");
  ASSERT_TRUE(saved.has_value());
  // Treasures that were not found are saved too, as unclaimed, so the file has an entry for each
  // one in the catalogue.
  ASSERT_EQ(saved->size(), 2u);
  Platform::World restarted(Options());
  restarted.LoadScene(folder / "scene.json");
  const AchievementManager* again = restarted.FindObjectOfType<AchievementManager>();
  for (std::size_t i = 0; i < again->treasures.size(); ++i) {
    // SaveStates runs parallel to treasures: the same index means the same treasure.
    EXPECT_EQ(again->SaveStates()[i].claimed, again->treasures[i].id == treasure.id) << i;
  }
  const auto entries = restarted.FindObject("List")->GetComponentsInChildren<AchievementUIItem>(true);
  ASSERT_EQ(entries.size(), 2u);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i]->iconImage->color.a, again->treasures[i].id == treasure.id ? 1.0f : 0.5f) << i;
  }
}

TEST_F(TreasureTest, TheFoundPopupShowsTheRewardLineOnlyForAReward) {
  Load();
  TreasureFoundUI& popup = *manager->treasureFoundUI;
  manager->ClaimTreasure(manager->treasures[0]);
  EXPECT_TRUE(popup.rewardWrapper->activeSelf());
  EXPECT_EQ(popup.rewardText->text, "5");
  EXPECT_EQ(popup.rareText->text, "Rare");
  // The second claim reuses the popup while it still shows the first. The reward line has to be
  // switched off again, or the earlier 5 would stay visible.
  manager->ClaimTreasure(manager->treasures[1]);
  EXPECT_FALSE(popup.rewardWrapper->activeSelf());
  EXPECT_EQ(popup.rareText->text, "Common");
  EXPECT_EQ(popup.icon->sprite, "spoon");
  popup.Hide();
  EXPECT_FALSE(popup.shownTreasure().has_value());
  EXPECT_FALSE(popup.animator->GetBool("show"));
}

TEST_F(TreasureTest, SavedStatesOfUnknownIdsAreDroppedAtTheNextSave) {
  {
    Platform::World writer(Options());
    // Id 99 is not in the catalogue, and id 2 has no saved state. Loading must drop the one and
    // add the other as unclaimed.
    FileSystemIO::Save(std::vector<TreasureSaveData>{{1, true}, {99, true}}, FileSystemIO::SaveFolder::General,
                       "achievements.bsf");
  }
  Load();
  EXPECT_EQ(manager->SaveStates(), (std::vector<TreasureSaveData>{{1, true}, {2, false}}));
  // This treasure is already claimed, yet claiming it again still writes the file. That write is
  // what removes id 99 from the disk.
  manager->ClaimTreasure(manager->treasures[0]);
  EXPECT_EQ(FileSystemIO::Load<TreasureSaveData>(FileSystemIO::SaveFolder::General, "achievements.bsf"),
            (std::vector<TreasureSaveData>{{1, true}, {2, false}}));
}

TEST_F(TreasureTest, ADamagedCollectionFileLeavesEveryTreasureNotFoundAndIsKeptFromTheNextSave) {
  // Opening the stream does not create missing folders, and no world has saved anything here yet.
  std::filesystem::create_directories(SaveFile().parent_path());
  std::ofstream(SaveFile(), std::ios::binary) << "\xa5\x01garbage";
  // Has to exist before Load, since the message about the damaged file appears while the scene is
  // being set up.
  const Platform::LogCapture log;
  Load();
  EXPECT_EQ(manager->SaveStates(), (std::vector<TreasureSaveData>{{1, false}, {2, false}}));
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(Entries().size(), 2u);
  // The next find writes a fresh collection; the damaged one stays for a rescue.
  manager->ClaimTreasure(manager->treasures[0]);
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(SaveFile().parent_path())) {
    // Only the start of the name is fixed, so the file is looked up by its prefix.
    if (entry.path().filename().string().starts_with("achievements.bsf.damaged-")) kept.push_back(entry.path());
  }
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept.front(), std::ios::binary);
  // Written and read in binary mode, so the comparison shows that the damaged bytes were kept
  // unchanged.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\xa5\x01garbage");
}

TEST_F(TreasureTest, ADuplicateIdStopsTheSetUpWithAnError) {
  const Platform::LogCapture log;
  // The titles differ, so the clash can only come from the id, which is what links a treasure to
  // its saved state.
  Load(R"([ { "title": "A", "id": 3 }, { "title": "B", "id": 3 } ])");
  EXPECT_TRUE(log.Contains("treasure id 3 is used twice"));
  // The set-up ends before a single entry is built, so not even the first of the two treasures is
  // listed.
  EXPECT_TRUE(Entries().empty());
}

TEST_F(TreasureTest, AnEmptyCatalogueNeverSpawns) {
  Load("[]");
  // About six of these rolls would spawn something at the Common rate if there were a treasure to
  // choose.
  for (int roll = 0; roll < 100; ++roll) manager->TryToSpawnTreasure();
  EXPECT_EQ(Pickup(), nullptr);
}

TEST_F(TreasureTest, TheDumpListsTheCollectionAndThePickup) {
  Load();
  // Claims the second treasure only, so the claimed mark in the report has to stand at index 1, in
  // the order of the catalogue.
  manager->ClaimTreasure(manager->treasures[1]);
  RollUntilSpawned();
  const nlohmann::json state = Platform::StateReport::Build(world).at("treasures");
  EXPECT_EQ(state.at("catalogue").size(), 2u);
  EXPECT_EQ(state.at("catalogue")[1].at("claimed"), true);
  EXPECT_EQ(state.at("catalogue")[0].at("rarity"), "Rare");
  EXPECT_TRUE(state.at("pickup").is_array());
}
