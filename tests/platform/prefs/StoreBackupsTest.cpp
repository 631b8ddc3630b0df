/*
 * Tests how a preference store is put away as a dated backup and how old backups are dropped. Keep
 * moves the store and its companion files under a new name in the same folder, then leaves the
 * newest three backups; List returns them oldest first. The files hold plain text rather than
 * databases, because the tests look at names and contents alone.
 */
#include "platform/prefs/StoreBackups.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Names(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.filename().string());
  return names;
}

}  // namespace

TEST(StoreBackupsTest, KeepMovesTheStoreWithItsCompanionsUnderADatedName) {
  const TempFolder folder;
  const auto store = folder.Write("prefs.sqlite3", "db");
  folder.Write("prefs.sqlite3-wal", "log");
  folder.Write("prefs.sqlite3-commits", "7");

  const auto backup = Platform::StoreBackups::Keep(store);
  EXPECT_EQ(backup.parent_path(), folder.path());
  // Eight digits of date and six of time; the first backup of a second has no number after them.
  EXPECT_TRUE(std::regex_match(backup.filename().string(), std::regex(R"(prefs\.sqlite3\.backup-\d{8}-\d{6})")))
      << backup;
  for (const char* companion : {"", "-wal", "-commits"}) {
    EXPECT_FALSE(std::filesystem::exists(store.string() + companion)) << companion;
  }
  EXPECT_EQ(ReadText(backup), "db");
  EXPECT_EQ(ReadText(backup.string() + "-wal"), "log");
  EXPECT_EQ(ReadText(backup.string() + "-commits"), "7");

  // A second within the same second gets a number and never overwrites.
  folder.Write("prefs.sqlite3", "db 2");
  const auto second = Platform::StoreBackups::Keep(store);
  EXPECT_EQ(ReadText(backup), "db");
  EXPECT_EQ(ReadText(second), "db 2");
  // Holds even if the clock ticked between the two calls, as a later time and an added number both
  // sort after the first backup.
  EXPECT_EQ(Platform::StoreBackups::List(store), (std::vector{backup, second}));
}

TEST(StoreBackupsTest, AMissingStoreThrowsAndMovesNothing) {
  const TempFolder folder;
  folder.Write("prefs.sqlite3-wal", "log");
  // The log must still be in place after the throw, so a missing store has to be found out before
  // any companion is moved.
  EXPECT_THROW(Platform::StoreBackups::Keep(folder / "prefs.sqlite3"), std::filesystem::filesystem_error);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3-wal"));
}

TEST(StoreBackupsTest, KeepLeavesTheNewestThreeAndOtherFilesAlone) {
  const TempFolder folder;
  // The endings -2 and -10 tell numeric order from text order, which would put -10 first. The last
  // three names are not backups: another kind of file, one without a time, and the store itself.
  for (const char* name : {"prefs.sqlite3.backup-20270101-090000", "prefs.sqlite3.backup-20270101-090000-wal",
                           "prefs.sqlite3.backup-20270102-100000-2", "prefs.sqlite3.backup-20270102-100000-10",
                           "prefs.sqlite3.backup-20261231-235959", "prefs.sqlite3.damaged-20200101-000000",
                           "prefs.sqlite3.backup-notes", "prefs.sqlite3"}) {
    folder.Write(name, name);
  }
  const auto store = folder / "prefs.sqlite3";
  // Oldest first: by the time, then by the number added within a second.
  EXPECT_EQ(Names(Platform::StoreBackups::List(store)),
            (std::vector<std::string>{"prefs.sqlite3.backup-20261231-235959", "prefs.sqlite3.backup-20270101-090000",
                                      "prefs.sqlite3.backup-20270102-100000-2",
                                      "prefs.sqlite3.backup-20270102-100000-10"}));

  // Four backups and the new one make five, so the two oldest go, those of 20261231 and 20270101.
  const auto newest = Platform::StoreBackups::Keep(store);
  EXPECT_EQ(Names(Platform::StoreBackups::List(store)),
            (std::vector<std::string>{"prefs.sqlite3.backup-20270102-100000-2", "prefs.sqlite3.backup-20270102-100000-10",
                                      newest.filename().string()}));
  // A dropped backup takes its companions with it, or logs without a store would pile up.
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3.backup-20270101-090000-wal"));
  for (const char* kept : {"prefs.sqlite3.damaged-20200101-000000", "prefs.sqlite3.backup-notes"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
  }
}
