/*
 * Tests the preference store on real files in a temporary folder: values survive closing,
 * reopening and a killed process, and files that are not such a store are refused or set aside
 * unchanged. Helpers make the unsuitable files with plain SQLite calls or raw bytes, independent
 * of the store's own code. Tests that check what reached the disk close the first store, or lose
 * it with its process, before opening the file again.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>
#include <utility>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// Reads in binary mode, so the comparison covers each byte as stored. A file that cannot be opened
// yields an empty string.
std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A database made by plain SQL, in the default (rollback journal) mode.
std::filesystem::path MakeDatabase(const TempFolder& folder, const std::string& name, const char* sql) {
  const std::filesystem::path file = folder / name;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // Closed before the path is returned, so no connection of the helper is left on the file when
  // the store opens it.
  sqlite3_close(db);
  return file;
}

// Files that are not a store of ours: damaged bytes, or another program's database.
std::vector<std::pair<std::string, std::filesystem::path>> NotOurs(const TempFolder& folder) {
  // The third file does have a table named prefs, but with the columns name and number, so
  // checking the table name alone would not be enough to tell it apart.
  return {{"damaged", folder.Write("damaged.sqlite3", std::string(4096, 'x'))},
          {"foreign", MakeDatabase(folder, "foreign.sqlite3", "CREATE TABLE songs (title TEXT); "
                                                               "INSERT INTO songs VALUES ('waltz');")},
          {"other columns", MakeDatabase(folder, "columns.sqlite3", "CREATE TABLE prefs (name TEXT, number INTEGER);")}};
}

}  // namespace

TEST(PreferenceStoreTest, ValuesRoundTripAcrossReopening) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    auto store = PreferenceStore::Open(file);
    store->SetInt("PlayerMoney", 2147483647);
    store->SetInt("Negative", -5);
    store->SetFloat("Volume", 0.25f);
    store->SetString("TreasureFoundTime", "2026-12-22 10:00");
    // The fifth set, but only the fourth key: it replaces the earlier value, which is why four
    // entries are expected below.
    store->SetInt("PlayerMoney", 7);  // overwrite
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 7);
  EXPECT_EQ(store->GetInt("Negative"), -5);
  EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store->GetString("TreasureFoundTime"), "2026-12-22 10:00");
  EXPECT_EQ(store->All().size(), 4u);
}

TEST(PreferenceStoreTest, AbsentKeysReadAsDefaultsAndHasKeyTellsAStoredZero) {
  auto store = PreferenceStore::OpenInMemory();
  EXPECT_EQ(store->GetInt("Missing"), 0);
  EXPECT_EQ(store->GetInt("Missing", 9), 9);
  EXPECT_EQ(store->GetFloat("Missing"), 0.0f);
  EXPECT_EQ(store->GetString("Missing", "none"), "none");
  EXPECT_FALSE(store->HasKey("Zero"));
  store->SetInt("Zero", 0);
  EXPECT_TRUE(store->HasKey("Zero"));
  // The default 9 differs from the stored 0, so this shows that a stored zero wins over the
  // default.
  EXPECT_EQ(store->GetInt("Zero", 9), 0);
  // A key stored with another type reads as the default.
  store->SetString("Text", "x");
  EXPECT_EQ(store->GetInt("Text", 3), 3);
}

TEST(PreferenceStoreTest, AFileThatIsNotAStoreIsReportedWithItsNameAndLeftExactlyAsItWas) {
  TempFolder folder;
  for (const auto& [what, file] : NotOurs(folder)) {
    SCOPED_TRACE(what);
    const std::string before = Bytes(file);
    try {
      PreferenceStore::Open(file);
      ADD_FAILURE() << "opened";
    } catch (const PreferenceStoreError& error) {
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
    // Switching a database to write-ahead logging alters its header, so the store has to recognise
    // the file before it sets up anything.
    EXPECT_EQ(Bytes(file), before) << "not even its journal mode may change";
  }
}

TEST(PreferenceStoreTest, ADamagedOrForeignFileIsKeptAsideByteForByteAndAFreshStoreStarts) {
  TempFolder folder;
  for (const auto& [what, file] : NotOurs(folder)) {
    SCOPED_TRACE(what);
    const std::string before = Bytes(file);
    LogCapture log;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenOrRecover(file);
    EXPECT_TRUE(store->All().empty());
    store->SetInt("PlayerMoney", 5);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      // The folder also holds the other samples and the copies set aside in earlier rounds; the
      // prefix picks out the copy of this file, whatever follows the dash.
      if (entry.path().string().starts_with(file.string() + ".damaged-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside.front()), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The trailing space matters: the path of the copy begins with the file's own path, so without
    // the space that mention alone would satisfy the check.
    EXPECT_NE(log.Lines().front().text.find(file.string() + " "), std::string::npos) << log.Lines().front().text;
    EXPECT_NE(log.Lines().front().text.find(aside.front().string()), std::string::npos);
    // Closes the store first, so that the value below is read from the file by a new connection.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("PlayerMoney"), 5) << "the fresh store is a real one";
  }
}

TEST(PreferenceStoreTest, RowsThatHoldNoValueOfTheirTypeAreSkippedWithOneLineEach) {
  TempFolder folder;
  // Ten rows, three of them good: type 0 holds an integer, 1 a float and 2 a text. The other seven
  // fail in different ways: no key, an integer beyond 32 bits, text where an integer or a float
  // belongs, a number where text belongs, an unknown type, and 1e300, which is too large for a
  // float.
  const auto file = MakeDatabase(folder, "prefs.sqlite3",
                                 "CREATE TABLE prefs (key TEXT, type INTEGER, value);"
                                 "INSERT INTO prefs VALUES ('Good', 0, 7), ('Volume', 1, 0.5), ('Name', 2, 'baker'),"
                                 " (NULL, 0, 1), ('Huge', 0, 1099511627776), ('Texty', 0, 'three'),"
                                 " ('FloatText', 1, 'x'), ('TextNumber', 2, 4), ('Odd', 9, 1), ('Big', 1, 1e300);");
  LogCapture log;
  const auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->All().size(), 3u);
  EXPECT_EQ(store->GetInt("Good"), 7);
  EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
  EXPECT_EQ(store->GetString("Name"), "baker");
  EXPECT_FALSE(store->HasKey("Huge")) << "2^40 is not read as some 32-bit number";
  EXPECT_FALSE(store->HasKey("Texty"));
  EXPECT_EQ(log.Lines().size(), 7u);
  EXPECT_TRUE(log.Contains("\"Huge\" skipped"));
}

// SIGKILL cannot be caught, so in the child no destructor runs and nothing is flushed at exit.
// Whatever the parent then reads must have been stored by the time each set returned.
TEST(PreferenceStoreTest, EverySetSurvivesAKillRightAfterIt) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  constexpr int kKeys = 200;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    // Opened after the fork, in the child alone, because an SQLite connection must not be carried
    // across a fork.
    auto store = PreferenceStore::Open(file);
    for (int i = 0; i < kKeys; ++i) store->SetInt("Key" + std::to_string(i), i * 3);
    store->SetString("Last", "done");
    // Tell the parent the last set returned, then wait to be killed.
    const char ready = 'r';
    // Leaves with _exit so that the child skips the exit handlers and buffered output it inherited
    // from the test process.
    if (write(pipeFds[1], &ready, 1) != 1) _exit(3);
    pause();
    _exit(0);
  }
  // The parent drops its own write end; otherwise the read below would wait forever if the child
  // died before writing.
  close(pipeFds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
  close(pipeFds[0]);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  // Confirms that the signal ended the child and that it did not leave by one of its own exits.
  ASSERT_TRUE(WIFSIGNALED(status));

  auto store = PreferenceStore::Open(file);
  // The default -1 tells a lost key from a stored zero, which is the value of Key0.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store->GetInt("Key" + std::to_string(i), -1), i * 3) << i;
  EXPECT_EQ(store->GetString("Last"), "done");
}
