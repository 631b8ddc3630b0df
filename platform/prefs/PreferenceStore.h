#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// A stored preference: a 32-bit integer, a float or a text.
using PreferenceValue = std::variant<int, float, std::string>;

// The store cannot be opened (a damaged or unreadable file, a link). The
// message names the file.
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The persistent key-value preference store: one SQLite database in WAL mode.
// Reads come from an in-memory cache, which a set changes at once; what was
// set goes to the disk at the next Commit, all of it as one transaction. The
// world commits at the end of every frame, so the moves of one frame (coins
// paid and the price they paid off) are stored whole or not at all, and a
// kill loses at most the frame in progress.
//
// A commit that fails (a full disk, a store locked by another program or
// made read-only) keeps everything in memory and is tried again at the next
// one; saveProblem() says why in a player's words until a commit succeeds.
//
// Contract: reading an absent key gives 0 (text: the caller's default);
// reading a key stored with another type gives the default too; HasKey tells
// a stored 0 from an absent key. A stored row that does not hold a value of
// its type (text under an integer, an integer beyond 32 bits, no key) is
// skipped with one log line, never read as a wrong value.
//
// Files: the database, its "-wal" and "-shm", and "-commits", which counts
// the commits beside the database so that commits the write-ahead log lost
// (damaged, cut short, emptied) are noticed at the next start. None of them
// is opened through a symbolic link.
class PreferenceStore {
 public:
  // How long a commit waits for a lock another program holds on the store.
  static constexpr int kLockWaitMilliseconds = 2000;
  // The files that belong to the database, by the ending added to its name.
  static constexpr const char* kCompanions[] = {"-wal", "-shm", "-commits"};

  // Opens or creates the database file (its folder must exist). Reads it
  // before writing anything: a file that is damaged or not a store of ours
  // throws PreferenceStoreError and is left exactly as it was. When the
  // write-ahead log lost commits, a copy of the store and its log is kept as
  // "<file>.damaged-<date and time>" (one log line names both) and the store
  // goes on from what it still holds.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // As Open, except that a damaged, empty or foreign file is moved aside,
  // byte for byte, as "<file>.damaged-<date and time>" (its companions with
  // it), one log line names both files, and a fresh store starts. Other
  // failures (no access, a lock that is not let go) throw as Open does.
  static std::unique_ptr<PreferenceStore> OpenOrRecover(const std::filesystem::path& file);
  // A private store that lives in memory only (tests, tools).
  static std::unique_ptr<PreferenceStore> OpenInMemory();
  // Commits what is left (quietly: Close reports) and closes.
  ~PreferenceStore();
  PreferenceStore(const PreferenceStore&) = delete;
  PreferenceStore& operator=(const PreferenceStore&) = delete;

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool HasKey(const std::string& key) const;

  void SetInt(const std::string& key, int value) { Set(key, value); }
  void SetFloat(const std::string& key, float value) { Set(key, value); }
  void SetString(const std::string& key, const std::string& value) { Set(key, value); }
  // Reads see the value at once; the disk at the next Commit.
  void Set(const std::string& key, const PreferenceValue& value);

  // Writes every key set since the last successful commit as one
  // transaction. Never throws: on failure the keys stay for the next
  // commit, the first failure of a run of them is logged and saveProblem()
  // tells it. Returns whether nothing set is left unsaved.
  bool Commit();
  // Commits, then folds the write-ahead log into the database (on focus
  // loss). Never throws; a failure is logged. Returns whether both worked.
  bool Checkpoint();
  // Commits and checkpoints for the end of the run. Returns the failure in
  // one line naming the file, or empty text when everything is saved.
  std::string Close();

  // Why saving fails, in a player's words ("Progress cannot be saved: the
  // disk is full"); empty while it works.
  const std::string& saveProblem() const { return _problem; }
  // Keys set but not yet on the disk.
  std::size_t unsavedCount() const { return _unsaved.size(); }
  // Sets since the store was opened, and commits since it was made.
  std::uint64_t writes() const { return _writes; }
  std::int64_t commits() const { return _identity.commits; }

  // Every stored key with its value, by key.
  const std::map<std::string, PreferenceValue>& All() const { return _cache; }
  const std::filesystem::path& file() const { return _file; }

 private:
  // What the database says of itself (its store_state row).
  struct Identity {
    std::int64_t id = 0;       // random, made with the store; 0: none yet
    std::int64_t commits = 0;  // commits made since it was made
  };

  PreferenceStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<PreferenceStore> OpenFile(const std::filesystem::path& file, bool recover);
  // The opened store, or nullptr and why when the file is damaged or foreign.
  static std::unique_ptr<PreferenceStore> OpenUnlessDamaged(const std::filesystem::path& file, std::string& damage);
  // Makes a new, empty store under a temporary name and renames it into
  // place, so that a kill never leaves a half-made store under the file's name.
  static void CreateFresh(const std::filesystem::path& file);
  // Reads the schema and every row without writing; false and why when the
  // file is damaged or foreign.
  bool ReadAll(std::string& damage);
  bool ReadIdentity(std::string& damage);
  // Compares the commits the database holds with those counted beside it;
  // keeps a copy of a store whose log lost some.
  void CheckCommitCount();
  // Creates what an older store lacks, then opens the commit count.
  void SetUp();
  void WriteCommitCount();
  bool WriteUnsaved();
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;
  void Skip(const std::string& key, const std::string& why) const;

  sqlite3* _db = nullptr;
  bool _writable = false;  // read and set up as ours; only then is anything written
  bool _inMemory = false;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _countCommit = nullptr;
  std::filesystem::path _file;
  std::map<std::string, PreferenceValue> _cache;
  std::set<std::string> _unsaved;  // keys set since the last commit
  std::uint64_t _writes = 0;
  Identity _identity;
  int _commitCountFd = -1;  // the "-commits" file
  std::string _problem;  // the player's words for the failure while commits fail
  std::string _failure;  // SQLite's words for the last failure
};

}  // namespace Platform
