/*
 * Checks that a store file can be moved aside together with its -wal and -shm companions, and that
 * the files set aside can then be listed and pruned. Each test works in its own TempFolder with
 * small text files, since only names and contents matter here and no database is opened. Move
 * returns the path of the main file in its new place, and the companions are found by adding their
 * suffix to it. List and Prune take the path of the live store and the label that Move was given.
 */
#include "platform/prefs/StoreFileAside.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// A file that cannot be opened gives an empty string, so a missing companion shows up as a failed
// comparison and not as an exception.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Keeps the order of the list, because the tests compare the order that List gives as well as its
// contents.
std::vector<std::string> Names(const std::vector<std::filesystem::path>& files) {
  std::vector<std::string> names;
  for (const auto& file : files) names.push_back(file.filename().string());
  return names;
}

}  // namespace

TEST(StoreFileAsideTest, MovesTheStoreWithItsLogAndIndexUnderADatedName) {
  const TempFolder folder;
  const auto store = folder.Write("prefs.sqlite3", "db");
  folder.Write("prefs.sqlite3-wal", "log");
  folder.Write("prefs.sqlite3-shm", "index");

  const auto aside = Platform::StoreFileAside::Move(store, "backup");
  EXPECT_TRUE(std::filesystem::exists(aside));
  EXPECT_EQ(aside.parent_path(), folder.path());
  EXPECT_TRUE(std::regex_match(aside.filename().string(), std::regex(R"(prefs\.sqlite3\.backup-\d{8}-\d{6})")))
      << aside;
  // The empty suffix stands for the store file itself, so all three must be gone from the old
  // place.
  for (const char* companion : {"", "-wal", "-shm"}) {
    EXPECT_FALSE(std::filesystem::exists(store.string() + companion)) << companion;
  }
  EXPECT_EQ(ReadText(aside.string() + "-wal"), "log");
  EXPECT_EQ(ReadText(aside.string() + "-shm"), "index");

  // A second move within the same second gets a number, never overwrites.
  folder.Write("prefs.sqlite3", "db 2");
  // Only a different name and untouched contents are asked for, so the checks also hold if the
  // clock passes into the next second between the two moves.
  const auto second = Platform::StoreFileAside::Move(store, "backup");
  EXPECT_NE(second, aside);
  EXPECT_EQ(ReadText(aside), "db");
  EXPECT_EQ(ReadText(second), "db 2");
}

TEST(StoreFileAsideTest, AMissingStoreThrowsAndMovesNothing) {
  const TempFolder folder;
  folder.Write("prefs.sqlite3-wal", "log");
  // Only the log exists here, so Move has to fail before it touches a companion, or the log would
  // be gone from its place.
  EXPECT_THROW(Platform::StoreFileAside::Move(folder / "prefs.sqlite3", "backup"), std::filesystem::filesystem_error);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite3-wal"));
}

TEST(StoreFileAsideTest, PruneKeepsTheNewestAndLeavesOtherFilesAlone) {
  const TempFolder folder;
  // The numbers -2 and -10 tell counting order from text order, in which -10 would come before -2.
  for (const char* name : {"prefs.sqlite3.backup-20270101-090000", "prefs.sqlite3.backup-20270101-090000-wal",
                           "prefs.sqlite3.backup-20270102-100000", "prefs.sqlite3.backup-20270102-100000-2",
                           "prefs.sqlite3.backup-20270102-100000-10", "prefs.sqlite3.backup-20261231-235959",
                           "prefs.sqlite3.damaged-20200101-000000", "prefs.sqlite3.backup-notes", "prefs.sqlite3"}) {
    folder.Write(name, name);
  }
  const auto store = folder / "prefs.sqlite3";
  EXPECT_EQ(Names(Platform::StoreFileAside::List(store, "backup")),
            (std::vector<std::string>{"prefs.sqlite3.backup-20261231-235959", "prefs.sqlite3.backup-20270101-090000",
                                      "prefs.sqlite3.backup-20270102-100000", "prefs.sqlite3.backup-20270102-100000-2",
                                      "prefs.sqlite3.backup-20270102-100000-10"}));

  // Five are listed and three stay, so 20261231-235959 and 20270101-090000 go, the latter together
  // with its -wal.
  Platform::StoreFileAside::Prune(store, "backup", 3);
  EXPECT_EQ(Names(Platform::StoreFileAside::List(store, "backup")),
            (std::vector<std::string>{"prefs.sqlite3.backup-20270102-100000", "prefs.sqlite3.backup-20270102-100000-2",
                                      "prefs.sqlite3.backup-20270102-100000-10"}));
  EXPECT_FALSE(std::filesystem::exists(folder / "prefs.sqlite3.backup-20270101-090000-wal"));
  for (const char* kept : {"prefs.sqlite3.damaged-20200101-000000", "prefs.sqlite3.backup-notes", "prefs.sqlite3"}) {
    EXPECT_TRUE(std::filesystem::exists(folder / kept)) << kept;
  }
}
