/*
 * Exercises the entity repositories against a real save file in a temporary folder. Each test
 * builds a repository over "ovens.bin", changes it directly or through an Oven, and then loads the
 * file again through OnDisk, so memory and disk are checked separately. A repository writes only
 * once it has read its file, so tests that expect writes first call GetAllSavedItems. The timed
 * tests also depend on the world's clock, which moves only when RunUntil steps it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "lumora/basic/FileSystemIO.h"
#include "lumora/entity/EntityBase.h"
#include "lumora/entity/EntityRepository.h"
#include "lumora/entity/InstantEntityRepository.h"
#include "lumora/entity/TimedEntityRepository.h"
#include "platform/core/World.h"
#include "tests/support/TempFolder.h"

using namespace Lumora::Entity;
using Lumora::Basic::FileSystemIO;

namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr auto Folder = FileSystemIO::SaveFolder::Player;

struct OvenSave : EntitySaveData {
  static constexpr std::string_view RecordTypeName = "OvenSave";
  std::int32_t trays = 0;
  static void DescribeMembers(Lumora::Basic::RecordMembers<OvenSave>& members) {
    DescribeBaseMembers(members);
    members.Member("trays", &OvenSave::trays);
  }
};

struct OvenDefinition {
  std::int32_t id = 0;
};

class Oven : public EntityBase<OvenDefinition, OvenSave> {
 public:
  using EntityBase::EntityBase;
  std::int32_t trays = 0;

 protected:
  // Copies the live state into the record when the entity is saved. The uid is not set here, yet
  // the records on disk carry it, so it comes from the base class.
  void UpdateSaveData(OvenSave& saveData) override {
    saveData.definitionId = Definition().id;
    saveData.trays = trays;
  }
};

OvenSave Record(const std::string& uid, std::int32_t trays) {
  OvenSave save;
  save.uid = uid;
  save.trays = trays;
  return save;
}

class EntityRepositoryTest : public ::testing::Test {
 protected:
  // The data folder has to be set before the world is built, so that saves land under the
  // temporary folder.
  EntityRepositoryTest() {
    Platform::WorldOptions options;
    options.dataFolder = folder / "data";
    world = std::make_unique<Platform::World>(options);
  }
  // Must match the place where FileSystemIO puts SaveFolder::Player files, since tests both look
  // for this path and write to it directly.
  std::filesystem::path File() const { return folder / "data" / "Saves" / "Player" / "ovens.bin"; }
  // A load that yields no value becomes an empty list, so an empty result does not tell a missing
  // file from a file without records.
  std::vector<OvenSave> OnDisk() const { return FileSystemIO::Load<OvenSave>(Folder, "ovens.bin").value_or(std::vector<OvenSave>{}); }
  // The 1e-9 tolerance prevents an extra frame when summed steps of 1/60 s end a hair below the
  // requested time.
  void RunUntil(double seconds) {
    while (world->GetTime().time() + 1e-9 < seconds) world->Step(Frame);
  }

  // Declared before the world, so it is built first for the constructor to use and destroyed after
  // the world.
  TempFolder folder;
  std::unique_ptr<Platform::World> world;
};

}  // namespace

TEST_F(EntityRepositoryTest, ARepositoryWritesOnlyAfterItHasReadItsFile) {
  EntityRepository<OvenSave> repository(Folder, "ovens.bin");
  EXPECT_TRUE(repository.Saved());
  repository.SetItemData(Record("a", 1), true);
  EXPECT_FALSE(repository.Saved());
  // Nothing is written yet because the file has not been read; the change stays pending.
  repository.SaveAll();
  EXPECT_FALSE(std::filesystem::exists(File()));
  // This call does the first read and keeps the pending record, which lets the next SaveAll write
  // it.
  EXPECT_EQ(repository.GetAllSavedItems().size(), 1u);
  repository.SaveAll();
  EXPECT_TRUE(repository.Saved());
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].trays, 1);

  // A second repository reads what the first wrote, in insertion order.
  repository.SetItemData(Record("b", 2), true);
  repository.SetItemData(Record("a", 3), true);  // replaces, keeps its place
  repository.SaveAll();
  EntityRepository<OvenSave> again(Folder, "ovens.bin");
  const std::vector<OvenSave> items = again.GetAllSavedItems();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].uid, "a");
  EXPECT_EQ(items[0].trays, 3);
  EXPECT_EQ(items[1].uid, "b");
}

TEST_F(EntityRepositoryTest, EntitiesGetUniqueIdsAndTheInstantRepositoryWritesEachChange) {
  InstantEntityRepository<OvenSave> repository(Folder, "ovens.bin");
  // The read comes first so that the saves below may write.
  repository.GetAllSavedItems();
  const OvenDefinition definition{7};
  Oven first(repository, definition);
  Oven second(repository, definition);
  EXPECT_NE(first.Uid(), second.Uid());
  // An id is exactly 32 lowercase hexadecimal digits; regex_match has to match the whole string.
  EXPECT_TRUE(std::regex_match(first.Uid(), std::regex("[0-9a-f]{32}")));

  first.trays = 4;
  first.Save();
  second.Save();
  ASSERT_EQ(OnDisk().size(), 2u);
  EXPECT_EQ(OnDisk()[0].definitionId, 7);
  EXPECT_EQ(OnDisk()[0].trays, 4);
  first.Delete();
  ASSERT_EQ(OnDisk().size(), 1u);
  EXPECT_EQ(OnDisk()[0].uid, second.Uid());

  // Restored from its record, an entity keeps its id.
  const Oven restored(repository, definition, repository.GetAllSavedItems()[0]);
  EXPECT_EQ(restored.Uid(), second.Uid());
}

TEST_F(EntityRepositoryTest, SavingWithoutCommittingLeavesTheRepositorySaved) {
  EntityRepository<OvenSave> repository(Folder, "ovens.bin");
  repository.GetAllSavedItems();
  Oven oven(repository, OvenDefinition{1});
  // The record enters the list, but the repository does not count it as an unsaved change.
  oven.SaveWithoutCommitting();
  EXPECT_TRUE(repository.Saved());
  EXPECT_EQ(repository.GetAllSavedItems().size(), 1u);
}

TEST_F(EntityRepositoryTest, TheTimedRepositoryWritesAtTheFirstChangeAfterTheInterval) {
  TimedEntityRepository<OvenSave> repository(Folder, "ovens.bin", 5.0f);
  repository.GetAllSavedItems();
  // Starts the interval at 0 s: the changes at 1 s and 3 s are held back, and the one at 5 s
  // writes all three records together.
  repository.InstantSaveAll();  // the write at 0 s
  EXPECT_EQ(repository.LastSaveTime(), 0.0f);
  RunUntil(1.0);
  repository.SetItemData(Record("a", 1), true);
  RunUntil(3.0);
  repository.SetItemData(Record("b", 2), true);
  EXPECT_TRUE(OnDisk().empty());
  EXPECT_FALSE(repository.Saved());
  RunUntil(5.0);
  repository.SetItemData(Record("c", 3), true);
  EXPECT_EQ(OnDisk().size(), 3u);
  EXPECT_TRUE(repository.Saved());
  EXPECT_NEAR(repository.LastSaveTime(), 5.0f, 1e-4f);
  // Within the interval again; InstantSaveAll does not wait.
  RunUntil(6.0);
  // The record passed in has 0 trays while the stored one has 1, so deletion goes by uid. At 6 s
  // only one second has passed since the last write, so the file still holds three.
  repository.DeleteItem(Record("a", 0), true);
  EXPECT_EQ(OnDisk().size(), 3u);
  repository.InstantSaveAll();
  EXPECT_EQ(OnDisk().size(), 2u);
}

TEST_F(EntityRepositoryTest, ADuplicateUidStopsTheRead) {
  FileSystemIO::Save(std::vector<OvenSave>{Record("x", 1), Record("x", 2)}, Folder, "ovens.bin");
  EntityRepository<OvenSave> twice(Folder, "ovens.bin");
  EXPECT_THROW(twice.GetAllSavedItems(), std::runtime_error);

  FileSystemIO::Save(std::vector<OvenSave>{Record("y", 1)}, Folder, "ovens.bin");
  EntityRepository<OvenSave> early(Folder, "ovens.bin");
  // Nothing is read yet, so the clash with the "y" on disk shows only when GetAllSavedItems reads
  // the file.
  early.SetItemData(Record("y", 5), true);  // set before the first read
  EXPECT_THROW(early.GetAllSavedItems(), std::runtime_error);
  // The file keeps its 1 tray: the pending record with 5 did not overwrite it.
  EXPECT_EQ(OnDisk()[0].trays, 1);
}

TEST_F(EntityRepositoryTest, ADamagedFileReadsAsEmpty) {
  // An ofstream does not create missing folders, so they have to exist before the damaged file can
  // be written.
  std::filesystem::create_directories(File().parent_path());
  std::ofstream(File(), std::ios::binary) << "not a record file";
  InstantEntityRepository<OvenSave> repository(Folder, "ovens.bin");
  EXPECT_TRUE(repository.GetAllSavedItems().empty());
}
