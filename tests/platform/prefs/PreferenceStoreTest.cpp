/*
 * Runs PreferenceStore against real SQLite files in temporary folders and checks stored values,
 * error texts and captured log lines. Set calls change memory at once, and Commit, or destroying
 * the store, takes them to the disk. Tests about a kill let a forked child commit and die by
 * SIGKILL, so the parent then opens files that no close has tidied, with the write-ahead log still
 * beside the database. Open throws on a file it does not accept, whereas OpenOrRecover moves
 * damaged or foreign files aside, logs one line and starts afresh, but still throws on symbolic
 * links.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "tests/support/OtherWriter.h"
#include "tests/support/TempFolder.h"

using namespace Platform;

namespace {

// A file that cannot be opened reads as an empty string here, so a comparison of two results does
// not prove that either file exists.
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
  sqlite3_close(db);
  return file;
}

// Files that are not a store of ours: damaged bytes, or another program's database.
std::vector<std::pair<std::string, std::filesystem::path>> NotOurs(const TempFolder& folder) {
  // Each case fails at a different depth: 4096 bytes that are no SQLite header, a zero-length file
  // that SQLite itself would accept as a new database, a valid database without the prefs table,
  // and one whose prefs table has the wrong columns.
  return {{"damaged", folder.Write("damaged.sqlite3", std::string(4096, 'x'))},
          {"empty", folder.Write("empty.sqlite3", "")},
          {"foreign", MakeDatabase(folder, "foreign.sqlite3", "CREATE TABLE songs (title TEXT); "
                                                               "INSERT INTO songs VALUES ('waltz');")},
          {"other columns", MakeDatabase(folder, "columns.sqlite3", "CREATE TABLE prefs (name TEXT, number INTEGER);")}};
}

// Runs body in a child process that is killed with SIGKILL once body returns:
// the files are left as a kill right after it leaves them. The store body
// opens must outlive it (release it), or closing it would save everything.
void KilledAfter(const std::function<void()>& body) {
  // The pipe tells the parent when body is done, so that the kill cannot land in the middle of it.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    body();
    const char done = 'r';
    if (write(ready[1], &done, 1) != 1) _exit(3);
    // Waiting here keeps the process and its open database alive until the signal comes, so no
    // destructor or SQLite close gets to run.
    pause();
    _exit(0);
  }
  // The parent must drop its own copy of the write end: if the child exits early, as with _exit(4)
  // after a failed commit, read then returns 0 and the assertion fails instead of blocking for
  // good.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  kill(child, SIGKILL);
  int status = 0;
  // Reaping the child first means that its file locks are gone before the test opens the same
  // files.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
}

// The files of a folder whose names start with prefix.
std::vector<std::filesystem::path> FilesStartingWith(const TempFolder& folder, const std::string& prefix) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
  }
  // Directory order is unspecified. Sorted, a name comes before the same name with an ending, so
  // front() is the store that was set aside and its "-wal" follows.
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

TEST(PreferenceStoreTest, ValuesRoundTripAcrossReopening) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  {
    // There is no Commit in this block: leaving it destroys the store, and that is what saves the
    // values.
    auto store = PreferenceStore::Open(file);
    store->SetInt("PlayerMoney", 2147483647);
    store->SetInt("Negative", -5);
    store->SetFloat("Volume", 0.25f);
    store->SetString("TreasureFoundTime", "2026-12-22 10:00");
    store->SetInt("PlayerMoney", 7);  // overwrite
  }
  auto store = PreferenceStore::Open(file);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 7);
  EXPECT_EQ(store->GetInt("Negative"), -5);
  EXPECT_FLOAT_EQ(store->GetFloat("Volume"), 0.25f);
  EXPECT_EQ(store->GetString("TreasureFoundTime"), "2026-12-22 10:00");
  // Five calls but four keys, since the second PlayerMoney replaced the first.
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
  // The stored 0 must win over the default 9; a store that took zero for absent would return 9.
  EXPECT_EQ(store->GetInt("Zero", 9), 0);
  // A key stored with another type reads as the default.
  store->SetString("Text", "x");
  EXPECT_EQ(store->GetInt("Text", 3), 3);
}

TEST(PreferenceStoreTest, AFileThatIsNotAStoreIsReportedWithItsNameAndLeftExactlyAsItWas) {
  TempFolder folder;
  for (const auto& [what, file] : NotOurs(folder)) {
    SCOPED_TRACE(what);
    // Switching a database to write-ahead logging rewrites bytes in its header, so comparing the
    // whole content shows whether Open changed the file before turning it down.
    const std::string before = Bytes(file);
    try {
      PreferenceStore::Open(file);
      ADD_FAILURE() << "opened";
    } catch (const PreferenceStoreError& error) {
      EXPECT_NE(std::string(error.what()).find(file.string()), std::string::npos) << error.what();
    }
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
      if (entry.path().string().starts_with(file.string() + ".damaged-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(Bytes(aside.front()), before);
    ASSERT_EQ(log.Lines().size(), 1u);
    // The space after the name matters: the name of the file set aside begins with the same text,
    // so without it that name alone would satisfy the search.
    EXPECT_NE(log.Lines().front().text.find(file.string() + " "), std::string::npos) << log.Lines().front().text;
    EXPECT_NE(log.Lines().front().text.find(aside.front().string()), std::string::npos);
    // Destroying the store saves PlayerMoney. The plain Open that follows recovers nothing and
    // would throw if the new file were not a proper store.
    store.reset();
    EXPECT_EQ(PreferenceStore::Open(file)->GetInt("PlayerMoney"), 5) << "the fresh store is a real one";
  }
}

TEST(PreferenceStoreTest, RowsThatHoldNoValueOfTheirTypeAreSkippedWithOneLineEach) {
  TempFolder folder;
  // The value column has no declared type, so SQLite keeps each entry as written and 'three' stays
  // text. The type column says how to read it: 0 for an int, 1 for a float, 2 for a string, while
  // 9 matches none of these.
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
  // The low 32 bits of 2^40 are all zero, so a truncated value would read as 0, just like an
  // absent key; HasKey tells the two apart.
  EXPECT_FALSE(store->HasKey("Huge")) << "2^40 is not read as some 32-bit number";
  EXPECT_FALSE(store->HasKey("Texty"));
  // Ten rows less the three good ones: the NULL key, Huge, Texty, FloatText, TextNumber, Odd, and
  // Big, whose 1e300 is beyond the range of a float.
  EXPECT_EQ(log.Lines().size(), 7u);
  EXPECT_TRUE(log.Contains("\"Huge\" skipped"));
}

TEST(PreferenceStoreTest, ACommitIsStoredWholeAndAKillLosesOnlyWhatWasSetAfterIt) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  constexpr int kKeys = 200;
  KilledAfter([&] {
    PreferenceStore* store = PreferenceStore::Open(file).release();
    for (int i = 0; i < kKeys; ++i) store->SetInt("Key" + std::to_string(i), i * 3);
    // Leaving here writes nothing to the pipe, so KilledAfter reports a failure rather than taking
    // the body as done.
    if (!store->Commit()) _exit(4);
    // A frame cut short: the coins went, the price they paid off never came.
    store->SetInt("PlayerMoney", 5);
    store->SetInt("Key0", -1);
  });
  auto store = PreferenceStore::Open(file);
  // The default of -1 shows a lost key, and it equals the uncommitted overwrite of Key0 as well:
  // at i = 0 the expected value is 0, so either mistake fails.
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(store->GetInt("Key" + std::to_string(i), -1), i * 3) << i;
  EXPECT_FALSE(store->HasKey("PlayerMoney"));
  // The count is read by a new process image of the store, so it has to come from the disk; the
  // two later sets add nothing to it.
  EXPECT_EQ(store->commits(), 1);
}

TEST(PreferenceStoreTest, ReadsSeeASetAtOnceAndTheDiskAtTheCommit) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  auto store = PreferenceStore::Open(file);
  store->SetInt("PlayerMoney", 7);
  EXPECT_EQ(store->GetInt("PlayerMoney"), 7);
  EXPECT_EQ(store->unsavedCount(), 1u);
  // A second store on the same file knows nothing of the first one's memory, so it shows what has
  // really reached the disk.
  EXPECT_FALSE(PreferenceStore::Open(folder / "prefs.sqlite3")->HasKey("PlayerMoney")) << "not on the disk yet";
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->unsavedCount(), 0u);
  EXPECT_EQ(PreferenceStore::Open(file)->GetInt("PlayerMoney"), 7);
}

TEST(PreferenceStoreTest, ALockOfAnotherProgramIsWaitedForThenShownAndWhatWasSetIsSavedOnceItGoes) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  auto store = PreferenceStore::Open(file);
  LogCapture log;
  {
    // A lock let go within the wait costs nothing but the wait.
    OtherWriter other(file);
    // The 300 milliseconds have to stay below kLockWaitMilliseconds, or the Commit below would
    // give up before the lock is released.
    std::thread release([&other] {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      other.Release();
    });
    store->SetInt("PlayerMoney", 1);
    EXPECT_TRUE(store->Commit());
    // Join before the block ends: the thread refers to other, and destroying a thread that is
    // still joinable terminates the program.
    release.join();
  }
  EXPECT_EQ(store->saveProblem(), "");

  OtherWriter other(file);
  store->SetInt("PlayerMoney", 2);
  // The steady clock cannot be set back or forward, so the measured wait is not upset by a change
  // of the system time.
  const auto before = std::chrono::steady_clock::now();
  EXPECT_FALSE(store->Commit());
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(PreferenceStore::kLockWaitMilliseconds));
  EXPECT_EQ(store->saveProblem(), "Progress cannot be saved: another program is using the save");
  EXPECT_EQ(store->GetInt("PlayerMoney"), 2) << "memory keeps what the disk did not take";
  store->SetInt("ReceptionLinePrice0", 3);
  EXPECT_FALSE(store->Commit());
  // The log has been captured since before the first block, so this also shows that the commit
  // which merely waited wrote no line.
  ASSERT_EQ(log.Lines().size(), 1u) << "one line for a run of failures";
  EXPECT_NE(log.Lines().front().text.find(file.string()), std::string::npos) << log.Lines().front().text;

  other.Release();
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(store->saveProblem(), "");
  // With the old store gone, the values read below can come from the file alone.
  store.reset();
  const auto reopened = PreferenceStore::Open(file);
  EXPECT_EQ(reopened->GetInt("PlayerMoney"), 2);
  EXPECT_EQ(reopened->GetInt("ReceptionLinePrice0"), 3);
}

TEST(PreferenceStoreTest, AFullDiskIsShownClosingSaysSoAndWhatWasSetIsSavedOnceThereIsRoom) {
  TempFolder folder;
  // A small disk of its own: a tmpfs in a mount namespace of a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The ids are read before unshare because afterwards, until a map is written, the process sees
    // the overflow ids instead of its own.
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
    // Without privileges the kernel accepts a gid_map only once setgroups is denied, so this goes
    // first. Each temporary stream closes at the end of its statement, which puts the write
    // through before the next one.
    std::ofstream("/proc/self/setgroups") << "deny";
    // Maps one id, root inside to the caller outside: for uid 1000 the line reads "0 1000 1".
    // Being root in the namespace is what permits the mounts below.
    std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
    std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    // Making the mounts private first keeps the tmpfs from spreading to the parent. It covers the
    // temporary folder for this child and goes away with its namespace.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.path().c_str(), "tmpfs", 0, "size=512k") != 0) {
      _exit(77);
    }
    const auto file = folder / "prefs.sqlite3";
    auto store = PreferenceStore::Open(file);
    store->SetInt("PlayerMoney", 1);
    EXPECT_TRUE(store->Commit());
    // Fill the disk.
    {
      std::ofstream filler(folder / "filler", std::ios::binary);
      const std::string block(4096, 'f');
      // Ends when the stream fails, which happens once the 512 KB are used up.
      while (filler.write(block.data(), block.size())) {
      }
    }
    // 300 strings of 200 bytes make 60,000 bytes, so the commit needs new room and cannot slip
    // into a leftover corner of the full disk.
    for (int i = 0; i < 300; ++i) store->SetString("Text" + std::to_string(i), std::string(200, 't'));
    store->SetInt("PlayerMoney", 2);
    EXPECT_FALSE(store->Commit());
    EXPECT_EQ(store->saveProblem(), "Progress cannot be saved: the disk is full");
    // A Close that cannot save returns the message and keeps the values: the same store commits
    // them below once the filler is removed.
    const std::string closing = store->Close();
    EXPECT_NE(closing.find(file.string()), std::string::npos) << closing;
    EXPECT_NE(closing.find("could not be saved"), std::string::npos) << closing;

    std::filesystem::remove(folder / "filler");
    EXPECT_TRUE(store->Commit());
    EXPECT_EQ(store->saveProblem(), "");
    store.reset();
    const auto reopened = PreferenceStore::Open(file);
    EXPECT_EQ(reopened->GetInt("PlayerMoney"), 2);
    EXPECT_EQ(reopened->GetString("Text299").size(), 200u);
    // Carries the child's failed expectations to the parent as the exit status. Using _exit also
    // keeps the child from running on into the remaining tests and from destroying its copy of
    // folder, which belongs to the parent.
    _exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // 77 is the child's sign that the namespace or a mount was refused, which says nothing about the
  // store.
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no user namespaces here to make a small disk in";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are above";
}

TEST(PreferenceStoreTest, ALogThatLostCommitsIsKeptAsideWithItsStoreBeforeAnythingIsWritten) {
  const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> damages = {
      {"random bytes", [](const std::filesystem::path& log) {
         std::string bytes = Bytes(log);
         // A fixed pattern rather than real randomness, so a failure can be repeated: byte 0
         // becomes 0, and byte 1 becomes 7919 % 251 = 138.
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7919 % 251);
         std::ofstream(log, std::ios::binary) << bytes;
       }},
      {"cut short", [](const std::filesystem::path& log) {
         // The first half stays intact, so earlier commits may still be readable; the loss has to
         // be noticed although the log does not look like garbage.
         std::filesystem::resize_file(log, std::filesystem::file_size(log) / 2);
       }},
      {"emptied", [](const std::filesystem::path& log) { std::filesystem::resize_file(log, 0); }},
      {"gone", [](const std::filesystem::path& log) { std::filesystem::remove(log); }},
  };
  for (const auto& [what, damage] : damages) {
    SCOPED_TRACE(what);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    const auto log = folder / "prefs.sqlite3-wal";
    KilledAfter([&] {
      PreferenceStore* store = PreferenceStore::Open(file).release();
      for (int frame = 0; frame < 20; ++frame) {
        store->SetInt("PlayerLevel", frame);
        store->SetString("Note" + std::to_string(frame), std::string(1000, 'n'));
        if (!store->Commit()) _exit(4);
      }
    });
    // SQLite removes the log when the last connection closes normally; it is here because the
    // child was killed.
    ASSERT_TRUE(std::filesystem::exists(log));
    damage(log);
    const std::string damaged = std::filesystem::exists(log) ? Bytes(log) : "";

    LogCapture lines;
    const auto store = PreferenceStore::OpenOrRecover(file);
    ASSERT_EQ(lines.Lines().size(), 1u);
    const std::string line = lines.Lines().front().text;
    const auto aside = FilesStartingWith(folder, "prefs.sqlite3.damaged-");
    ASSERT_FALSE(aside.empty()) << line;
    EXPECT_NE(line.find(log.string() + " lost"), std::string::npos) << line;
    EXPECT_NE(line.find(aside.front().string()), std::string::npos) << line;
    // Where the log was deleted there is nothing to set aside with the store, so the bytes are
    // compared just when a copy exists.
    if (std::filesystem::exists(aside.front().string() + "-wal")) {
      EXPECT_EQ(Bytes(aside.front().string() + "-wal"), damaged);
    }
    // The last commit set 19. A fresh store reads as 0 and one with older commits as something
    // lower, and both pass; only a claim to the full history fails.
    EXPECT_LT(store->GetInt("PlayerLevel"), 19) << "what the log lost is not made up";
  }
}

// The counterpart of the damage cases: a log left by a kill is ordinary, so recovery must read it
// without setting files aside or logging.
TEST(PreferenceStoreTest, AnIntactLogAfterAKillGivesBackEveryCommitWithoutAWord) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  KilledAfter([&] {
    PreferenceStore* store = PreferenceStore::Open(file).release();
    for (int frame = 0; frame < 20; ++frame) {
      store->SetInt("PlayerLevel", frame);
      if (!store->Commit()) _exit(4);
    }
  });
  LogCapture lines;
  const auto store = PreferenceStore::OpenOrRecover(file);
  EXPECT_EQ(store->GetInt("PlayerLevel"), 19);
  EXPECT_TRUE(lines.Lines().empty());
  EXPECT_TRUE(FilesStartingWith(folder, "prefs.sqlite3.damaged-").empty());
}

TEST(PreferenceStoreTest, ALogWithoutItsStoreIsKeptAsideAndNeverTakenIntoAFreshOne) {
  TempFolder folder;
  const auto file = folder / "prefs.sqlite3";
  KilledAfter([&] {
    PreferenceStore* store = PreferenceStore::Open(file).release();
    store->SetInt("PlayerLevel", 9);
    if (!store->Commit()) _exit(4);
  });
  const std::string log = Bytes(folder / "prefs.sqlite3-wal");
  // A new database made under this name would find the old log beside it, which is why the log has
  // to be moved away before the fresh store starts.
  std::filesystem::remove(file);
  LogCapture lines;
  const auto store = PreferenceStore::OpenOrRecover(file);
  EXPECT_TRUE(store->All().empty());
  // With no store to move, the ending follows the log's own name, unlike the
  // "prefs.sqlite3.damaged-" names above.
  const auto aside = FilesStartingWith(folder, "prefs.sqlite3-wal.damaged-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(Bytes(aside.front()), log);
  EXPECT_EQ(lines.Lines().size(), 1u);
}

TEST(PreferenceStoreTest, AStoreOrACompanionThatIsASymbolicLinkIsRefusedAndItsTargetLeftAlone) {
  for (const std::string ending : {"", "-wal", "-shm", "-commits"}) {
    SCOPED_TRACE("prefs.sqlite3" + ending);
    TempFolder folder;
    const auto file = folder / "prefs.sqlite3";
    { PreferenceStore::Open(file); }
    const auto elsewhere = folder / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    const auto target = elsewhere / ("target" + ending);
    if (ending.empty()) {
      // The target is a valid store, so the link itself is the one reason left to refuse it.
      std::filesystem::rename(file, target);
    } else {
      std::ofstream(target) << "";
    }
    const auto link = folder / ("prefs.sqlite3" + ending);
    // Does nothing when the name is absent, as after the rename above; otherwise it clears the
    // way, since create_symlink fails on an existing name.
    std::filesystem::remove(link);
    std::filesystem::create_symlink(target, link);
    const std::string before = Bytes(target);
    try {
      PreferenceStore::OpenOrRecover(file);
      ADD_FAILURE() << "opened";
    } catch (const PreferenceStoreError& error) {
      EXPECT_NE(std::string(error.what()).find(link.string() + " is a symbolic link"), std::string::npos) << error.what();
    }
    EXPECT_EQ(Bytes(target), before);
    // SQLite follows a link and puts its companions beside the real file, so a second entry here
    // would betray that the target had been opened.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(elsewhere), {}), 1) << "nothing made beside the target";
  }
}
