/*
 * Keeps typed key-value preferences in memory and saves changes to a SQLite database in
 * write-ahead-log mode. Opening reads the whole prefs table into _cache, which answers the
 * getters; Set changes _cache and notes the key in _unsaved, and Commit writes the noted keys in
 * one transaction. Each commit raises a counter inside the database and then copies it to a
 * "-commits" file beside it, so the next opening can notice that the log lost commits. OpenFile
 * must read first, then compare the counts, then run SetUp, which makes the store writable and
 * overwrites the counter file.
 */
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <limits>
#include <random>
#include <system_error>
#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/prefs/AsideFile.h"

namespace Platform {

namespace {
// These numbers are stored in the type column of each row, so changing one would make existing
// stores read wrongly.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;
constexpr const char* kInMemory = ":memory:";

// The value column has no declared type, so SQLite keeps an integer, a float or a text as it was
// bound. ReadAll accepts just these three column names in this order; a change here needs one
// there.
constexpr const char* kPrefsTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";
constexpr const char* kStateTable = "CREATE TABLE IF NOT EXISTS store_state (id INTEGER NOT NULL, commits INTEGER NOT NULL)";

// Codes that say the file is not a readable database.
bool IsDamage(int code) {
  // Extended result codes carry the primary code in the low byte: 267, a form of SQLITE_CORRUPT,
  // gives 267 & 0xFF = 11, which is SQLITE_CORRUPT itself.
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why a commit failed, as the player reads it.
std::string ProblemFor(int code) {
  switch (code & 0xFF) {
    case SQLITE_FULL: return "Progress cannot be saved: the disk is full";
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return "Progress cannot be saved: another program is using the save";
    case SQLITE_READONLY: return "Progress cannot be saved: the save is read-only";
    default: return "Progress cannot be saved: the save cannot be written";
  }
}

std::filesystem::path Companion(const std::filesystem::path& file, const char* ending) {
  return file.string() + ending;
}

// A store's identity: random, so the commit count of one store is never taken for another's.
std::int64_t NewStoreId() {
  std::random_device entropy;
  // The first number fills bits 31 to 62, so the sign bit stays clear. The final | 1 keeps the
  // result from being 0, which SetUp takes to mean that the store has no identity yet.
  return (static_cast<std::int64_t>(entropy()) << 31 ^ entropy()) | 1;
}

// Asks about the entry itself, so a link with no target also counts as existing.
bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

// A test-only fault: LOAFLINE_KILL_AFTER_WRITES=N makes the process kill
// itself right after the N-th set of a store on disk since it was opened, so
// tests can stop the game between two writes of one frame. Read at every
// set: a test may change it in a forked copy of a running game.
void KillAfterWritesForFaultTests(std::uint64_t writes) {
  // Text that is no number parses as 0 and never matches, because Set raises the count before it
  // calls this.
  const char* value = std::getenv("LOAFLINE_KILL_AFTER_WRITES");
  if (value && std::strtoull(value, nullptr, 10) == writes) std::raise(SIGKILL);
}

// Finalises a statement however the reading ends.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : _code(sqlite3_prepare_v2(db, sql, -1, &_statement, nullptr)) {}
  ~Statement() { sqlite3_finalize(_statement); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  int prepareCode() const { return _code; }
  sqlite3_stmt* get() const { return _statement; }

 private:
  // Must stay declared before _code: members are initialised in this order, and preparing, which
  // initialises _code, stores the handle here. The other way round, the nullptr would overwrite
  // it.
  sqlite3_stmt* _statement = nullptr;
  int _code;
};

// A database's failure as one line: what was tried and SQLite's words.
struct Failure {
  int code = SQLITE_OK;
  std::string message;
};

// Copies the message at once, since SQLite's own text lasts only until a later call on the
// connection.
Failure FailureOf(sqlite3* db) { return {sqlite3_extended_errcode(db), sqlite3_errmsg(db)}; }

// Runs the statement that was prepared and bound; the failure, if any.
Failure StepOnce(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  // The failure is read before the reset. The reset is needed either way, because a statement must
  // be reset before it can be bound again for the next key.
  const Failure failure = code == SQLITE_DONE ? Failure{} : FailureOf(db);
  sqlite3_reset(statement);
  return failure;
}

}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  return OpenFile(file, false);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenOrRecover(const std::filesystem::path& file) {
  return OpenFile(file, true);
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return OpenFile(kInMemory, false); }

// Shared by the three ways to open. A damaged file ends in an error, or with recover it is moved
// aside and replaced by a fresh store. Errors that are not damage, such as a locked file, are
// thrown in both cases and never lead to a replacement.
std::unique_ptr<PreferenceStore> PreferenceStore::OpenFile(const std::filesystem::path& file, bool recover) {
  std::string damage;
  if (file == kInMemory) {
    std::unique_ptr<PreferenceStore> store = OpenUnlessDamaged(file, damage);
    // Set before SetUp, which would otherwise create a commit count file named after ":memory:".
    store->_inMemory = true;
    store->SetUp();
    return store;
  }
  // Done before anything is created, moved or removed under these names. A name that does not
  // exist passes.
  for (const std::filesystem::path& path :
       {file, Companion(file, kCompanions[0]), Companion(file, kCompanions[1]), Companion(file, kCompanions[2])}) {
    std::error_code ignored;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, ignored))) {
      throw PreferenceStoreError(path.string() +
                                 " is a symbolic link: the store is never opened through one (put the file itself there)");
    }
  }
  if (!Exists(file)) CreateFresh(file);

  std::unique_ptr<PreferenceStore> store;
  std::error_code sizeError;
  // SQLite would accept a file of 0 bytes as a new database, and the lost contents would go
  // unnoticed. Since CreateFresh never leaves an empty file under this name, an empty one is
  // treated as damaged. If the size cannot be read, the opening below reports the trouble.
  if (std::filesystem::file_size(file, sizeError) == 0 && !sizeError) {
    damage = "it is empty (0 bytes)";
  } else {
    store = OpenUnlessDamaged(file, damage);
  }
  if (!store) {
    // Open stops here, before anything is moved; only OpenOrRecover goes on.
    if (!recover) throw PreferenceStoreError(file.string() + ": not a preference store (" + damage + ")");
    std::filesystem::path aside;
    try {
      // The connection to the damaged file is closed by now, because OpenUnlessDamaged destroyed
      // its store on returning nullptr. The move has to come before CreateFresh, whose rename
      // would replace the file.
      aside = AsideFile::Move(file, "damaged", {kCompanions[0], kCompanions[1], kCompanions[2]});
    } catch (const std::filesystem::filesystem_error& error) {
      throw PreferenceStoreError(file.string() + ": not a preference store (" + damage +
                                 "), and it cannot be moved aside: " + error.code().message());
    }
    Log::Error(file.string() + " is not a preference store (" + damage + "): kept it as " + aside.string() +
               " and started a fresh one");
    CreateFresh(file);
    store = OpenUnlessDamaged(file, damage);
    if (!store) throw PreferenceStoreError(file.string() + ": a fresh preference store cannot be made (" + damage + ")");
  }
  // Must run before SetUp, which writes the store's own count over the file this compares with.
  // That also means a loss is reported once and not at every start.
  store->CheckCommitCount();
  store->SetUp();
  return store;
}

void PreferenceStore::CreateFresh(const std::filesystem::path& file) {
  // A log without its database holds pages of a store that is gone; the
  // new one must not take them for its own.
  const std::filesystem::path log = Companion(file, "-wal");
  std::error_code error;
  if (Exists(log) && std::filesystem::file_size(log, error) > 0 && !error) {
    try {
      const std::filesystem::path aside = AsideFile::Move(log, "damaged");
      Log::Error(log.string() + " has no store beside it: kept it as " + aside.string() + " and started a fresh store");
    } catch (const std::filesystem::filesystem_error& moveError) {
      throw PreferenceStoreError(log.string() + " has no store beside it and cannot be moved aside: " +
                                 moveError.code().message());
    }
  }
  // What is left under these names belongs to no store. A log with contents was moved aside above,
  // so it is not deleted here.
  for (const char* ending : kCompanions) std::filesystem::remove(Companion(file, ending), error);

  // The store is built under a draft name and renamed when complete, so a process killed on the
  // way leaves no half-made store under the real name.
  const std::filesystem::path draft = file.string() + ".new";
  // A draft left by an interrupted attempt would already hold the tables, and the INSERT would add
  // a second row to store_state.
  for (const char* ending : {"", "-wal", "-shm"}) std::filesystem::remove(Companion(draft, ending), error);
  sqlite3* db = nullptr;
  // The identity goes into the file itself, not into a log that could be lost.
  const std::string sql = std::string("PRAGMA journal_mode=WAL; ") + kPrefsTable + "; " + kStateTable +
                          "; INSERT INTO store_state VALUES (" + std::to_string(NewStoreId()) + ", 0);";
  const bool made = sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
                    sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  // Copied before the close, because the message belongs to the connection.
  const std::string why = db ? sqlite3_errmsg(db) : "out of memory";
  // Closing the only connection folds its log into the file and removes it.
  const bool closed = sqlite3_close(db) == SQLITE_OK;
  // The close has to succeed as well: otherwise contents could still sit in the draft's log, and
  // the rename takes only the main file.
  if (made && closed) {
    // Flushed before the rename, so that the real name does not reach the disk ahead of the
    // contents.
    if (const int fd = ::open(draft.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
      ::fsync(fd);
      ::close(fd);
    }
    std::filesystem::rename(draft, file, error);
  }
  if (!made || !closed || error) {
    std::filesystem::remove(draft, error);
    throw PreferenceStoreError(file.string() + ": cannot create the preference store: " +
                               (made && closed ? error.message() : why));
  }
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenUnlessDamaged(const std::filesystem::path& file,
                                                                    std::string& damage) {
  // Returns nullptr with damage filled in when the file is no store of ours, and throws for other
  // failures. SQLite reads little at the opening itself, so a file of another kind often shows up
  // only in ReadAll's first query.
  sqlite3* db = nullptr;
  // A file on disk is opened without the create flag, so one that has disappeared is an error and
  // not a silent empty store. NOMUTEX means that two threads must not use this connection at the
  // same time.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (file == kInMemory ? SQLITE_OPEN_CREATE : 0);
  if (const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr); code != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    // SQLite can hand out a connection even when opening fails, and it has to be closed too.
    sqlite3_close(db);
    if (IsDamage(code)) {
      damage = message;
      return nullptr;
    }
    throw PreferenceStoreError(file.string() + ": cannot open the preference store: " + message);
  }
  sqlite3_busy_timeout(db, kLockWaitMilliseconds);
  // From here the store owns the connection, so it is closed also when ReadAll throws or reports
  // damage. As _writable is not set yet, the destructor then saves nothing.
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
  if (!store->ReadAll(damage)) return nullptr;
  return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path file) : _db(db), _file(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  // A last attempt for changes that no Commit has saved. It runs only after SetUp finished, so a
  // store that failed to open is not written to.
  if (_writable && !_unsaved.empty() && WriteUnsaved()) _unsaved.clear();
  // Prepared statements must go before the connection: sqlite3_close refuses while one is left.
  sqlite3_finalize(_upsert);
  sqlite3_finalize(_countCommit);
  if (_db) {
    if (_writable && !_inMemory && _unsaved.empty()) {
      // Folds the log into the database and cuts it to zero length, so a log lost later costs
      // nothing. Skipped while changes are unsaved.
      sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_close(_db);
  }
  if (_commitCountFd >= 0) ::close(_commitCountFd);
}

void PreferenceStore::Fail(const std::string& what) const {
  throw PreferenceStoreError(_file.string() + ": " + what + ": " + sqlite3_errmsg(_db));
}

void PreferenceStore::Execute(const char* sql) {
  if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(std::string("cannot run ") + sql);
}

void PreferenceStore::Skip(const std::string& key, const std::string& why) const {
  Log::Warning(_file.string() + ": preference \"" + key + "\" skipped: " + why);
}

// Checks in steps that the database is ours, then loads it: the table names, the columns of prefs,
// the identity, the rows. False with damage set means another or a broken database. A single
// unusable row is only logged and skipped, so one bad value does not cost the rest.
bool PreferenceStore::ReadAll(std::string& damage) {
  // A failed read is damage when SQLite says so; anything else (a locked
  // file, no memory) is an error that leaves the file alone as well.
  const auto failed = [&](int code, const char* what) {
    if (IsDamage(code)) {
      damage = sqlite3_errmsg(_db);
      return false;
    }
    Fail(what);
  };

  // Ours: no tables yet (a new file), or a prefs table of key, type, value.
  bool hasTables = false;
  bool hasPrefs = false;
  bool hasState = false;
  {
    const Statement tables(_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (tables.prepareCode() != SQLITE_OK) return failed(tables.prepareCode(), "cannot read the preference store");
    int status;
    while ((status = sqlite3_step(tables.get())) == SQLITE_ROW) {
      hasTables = true;
      const unsigned char* name = sqlite3_column_text(tables.get(), 0);
      const std::string table = name ? reinterpret_cast<const char*>(name) : "";
      hasPrefs = hasPrefs || table == "prefs";
      hasState = hasState || table == "store_state";
    }
    if (status != SQLITE_DONE) return failed(status, "cannot read the preference store");
  }
  if (!hasPrefs) {
    // A database without tables is valid and leaves the cache empty; SetUp creates the tables
    // afterwards. In-memory stores come through here.
    if (!hasTables) return true;
    damage = "it holds other tables and no prefs table";
    return false;
  }
  {
    // Joins the column names in table order. A table of key and value alone gives "key,value," and
    // is refused, and so is one with an extra column.
    const Statement columns(_db, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
    if (columns.prepareCode() != SQLITE_OK) return failed(columns.prepareCode(), "cannot read the preference store");
    std::string names;
    int status;
    while ((status = sqlite3_step(columns.get())) == SQLITE_ROW) {
      const unsigned char* name = sqlite3_column_text(columns.get(), 0);
      names += std::string(name ? reinterpret_cast<const char*>(name) : "") + ",";
    }
    if (status != SQLITE_DONE) return failed(status, "cannot read the preference store");
    if (names != "key,type,value,") {
      damage = "its prefs table has other columns";
      return false;
    }
  }
  if (hasState) {
    const Statement state(_db, "SELECT id, commits FROM store_state LIMIT 1");
    if (state.prepareCode() != SQLITE_OK) return failed(state.prepareCode(), "cannot read the preference store");
    const int status = sqlite3_step(state.get());
    // No row, or one that holds something other than integers, leaves _identity as it was and is
    // not damage.
    if (status == SQLITE_ROW && sqlite3_column_type(state.get(), 0) == SQLITE_INTEGER &&
        sqlite3_column_type(state.get(), 1) == SQLITE_INTEGER) {
      _identity = {sqlite3_column_int64(state.get(), 0), sqlite3_column_int64(state.get(), 1)};
    } else if (status != SQLITE_ROW && status != SQLITE_DONE) {
      return failed(status, "cannot read the preference store");
    }
  }

  const Statement select(_db, "SELECT key, type, value FROM prefs");
  if (select.prepareCode() != SQLITE_OK) return failed(select.prepareCode(), "cannot read the preference store");
  sqlite3_stmt* row = select.get();
  int status;
  while ((status = sqlite3_step(row)) == SQLITE_ROW) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) {
      Log::Warning(_file.string() + ": a preference without a text key skipped");
      continue;
    }
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    // Asked before the value is read, because reading a column as another type can convert it and
    // make a later sqlite3_column_type meaningless.
    const int storage = sqlite3_column_type(row, 2);
    // Without the check, a type stored as text such as "abc" would convert to 0 and pass for
    // kTypeInt. With -1 it ends as an unknown type.
    const int type = sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : -1;
    if (type == kTypeInt) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER) {
        Skip(key, "an integer preference that holds no integer");
      } else if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        // 2147483648 is one more than a 32-bit int holds; the cast would turn it into a different
        // number, so the getter's default is used instead.
        Skip(key, std::to_string(value) + " does not fit 32 bits");
      } else {
        _cache[key] = static_cast<int>(value);
      }
    } else if (type == kTypeFloat) {
      const double value = sqlite3_column_double(row, 2);
      // A whole number stored as an integer is accepted as a float. The range is checked next,
      // since 1e39 is a valid double but more than a float can hold.
      if (storage != SQLITE_FLOAT && storage != SQLITE_INTEGER) {
        Skip(key, "a float preference that holds no number");
      } else if (!std::isfinite(value) || std::abs(value) > FLT_MAX) {
        Skip(key, std::to_string(value) + " is no float");
      } else {
        _cache[key] = static_cast<float>(value);
      }
    } else if (type == kTypeText) {
      if (storage != SQLITE_TEXT) {
        Skip(key, "a text preference that holds no text");
      } else {
        _cache[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)));
      }
    } else {
      Skip(key, "unknown type");
    }
  }
  // The loop also ends on an error, for instance a damaged page halfway. The rows loaded so far
  // are then dropped together with the store.
  if (status != SQLITE_DONE) return failed(status, "cannot read the preference store");
  return true;
}

// Compares the count in the database with the one kept beside it. If the file says 12 and the
// database 9, the last 3 commits were in a log that SQLite could not use. This is reported and
// copied but never stops the opening; a missing or unreadable count ends the check quietly.
void PreferenceStore::CheckCommitCount() {
  const std::filesystem::path counted = Companion(_file, "-commits");
  const int fd = ::open(counted.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  char text[64] = {};
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  std::int64_t id = 0;
  std::int64_t commits = 0;
  // A count of another store (one moved aside, a copy put back) says nothing of this one.
  if (got <= 0 || std::sscanf(text, "%" SCNd64 " %" SCNd64, &id, &commits) != 2 || id != _identity.id ||
      commits <= _identity.commits) {
    return;
  }
  const std::filesystem::path log = Companion(_file, "-wal");
  const std::string lost = "the last " + std::to_string(commits - _identity.commits) + " saves";
  try {
    // Copied before SetUp and later commits write to the store, so the log is kept as it was
    // found.
    const std::filesystem::path aside = AsideFile::Copy(_file, "damaged", {"-wal"});
    Log::Error(log.string() + " lost " + lost + " (it is damaged, cut short or missing): kept a copy of the store and its log as " +
               aside.string() + " and went on from the progress the store still holds");
  } catch (const std::filesystem::filesystem_error& error) {
    Log::Error(log.string() + " lost " + lost + " (it is damaged, cut short or missing), and no copy of it can be kept: " +
               error.code().message());
  }
}

void PreferenceStore::SetUp() {
  Execute("PRAGMA journal_mode=WAL");
  // In WAL mode NORMAL syncs at checkpoints and not at each commit. That keeps commits quick; a
  // power cut may take the newest ones but leaves the database consistent.
  Execute("PRAGMA synchronous=NORMAL");
  Execute(kPrefsTable);
  Execute(kStateTable);
  if (_identity.id == 0) {
    // A store made before stores counted their commits.
    _identity = {NewStoreId(), 0};
    // The old rows go first, because the statement that counts commits updates the table without a
    // condition and relies on a single row.
    const std::string sql = "DELETE FROM store_state; INSERT INTO store_state VALUES (" + std::to_string(_identity.id) + ", 0)";
    Execute(sql.c_str());
  }
  if (!_inMemory) {
    const std::filesystem::path counted = Companion(_file, "-commits");
    // Kept open until the destructor, so a commit needs just one write to update the count.
    _commitCountFd = ::open(counted.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (_commitCountFd < 0) {
      throw PreferenceStoreError(counted.string() + ": cannot open the commit count: " +
                                 std::error_code(errno, std::generic_category()).message());
    }
    WriteCommitCount();
  }
  // Set last: if a step above throws, the destructor sees a store that is not writable and neither
  // saves nor checkpoints.
  _writable = true;
}

void PreferenceStore::WriteCommitCount() {
  if (_commitCountFd < 0) return;
  // Fixed width, so each count overwrites the last one whole.
  char text[64];
  // Two numbers of 20 digits, a space and a newline make 42 characters, which fit this buffer and
  // the one CheckCommitCount reads into. The reader expects this order, identity first.
  const int length = std::snprintf(text, sizeof text, "%020" PRId64 " %020" PRId64 "\n", _identity.id, _identity.commits);
  // Only a witness: a count that is not written makes the next start check less, never lose anything.
  [[maybe_unused]] const ssize_t written = ::pwrite(_commitCountFd, text, static_cast<std::size_t>(length), 0);
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto found = _cache.find(key);
  if (found == _cache.end()) return defaultValue;
  // A key that holds another type gives the default and no conversion: a value set as a float is
  // not found by GetInt.
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto found = _cache.find(key);
  if (found == _cache.end()) return defaultValue;
  const float* value = std::get_if<float>(&found->second);
  return value ? *value : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
  const auto found = _cache.find(key);
  if (found == _cache.end()) return defaultValue;
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : defaultValue;
}

bool PreferenceStore::HasKey(const std::string& key) const { return _cache.contains(key); }

void PreferenceStore::Set(const std::string& key, const PreferenceValue& value) {
  // Takes effect for the getters at once. Commit writes what the cache holds at that time, so of
  // several sets of one key between two commits only the last reaches the disk.
  _cache[key] = value;
  _unsaved.insert(key);
  ++_writes;
  if (!_inMemory) KillAfterWritesForFaultTests(_writes);
}

// Writes the noted keys and the raised count in one transaction, so either all of it is stored or
// none. On failure it fills _failure and _problem and returns false. It leaves _unsaved alone in
// both cases; clearing it is up to the caller.
bool PreferenceStore::WriteUnsaved() {
  Failure failure;
  // Prepared on the first commit: a store is read whole even where it could not be written.
  if ((!_upsert && sqlite3_prepare_v2(_db,
                                      "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                                      -1, &_upsert, nullptr) != SQLITE_OK) ||
      (!_countCommit &&
       sqlite3_prepare_v2(_db, "UPDATE store_state SET commits = ?1", -1, &_countCommit, nullptr) != SQLITE_OK)) {
    failure = FailureOf(_db);
  } else if (sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    failure = FailureOf(_db);
  } else {
    for (const std::string& key : _unsaved) {
      // Set puts a key into both containers, so a noted key is found in the cache.
      const PreferenceValue& value = _cache.at(key);
      sqlite3_bind_text(_upsert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(_upsert, 2, kTypeInt);
        sqlite3_bind_int64(_upsert, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, kTypeFloat);
        sqlite3_bind_double(_upsert, 3, *f);
      } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, kTypeText);
        sqlite3_bind_text(_upsert, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
      }
      failure = StepOnce(_db, _upsert);
      if (failure.code != SQLITE_OK) break;
    }
    if (failure.code == SQLITE_OK) {
      // The raised count is stored in the same transaction as the values, while the member stays
      // unchanged until COMMIT has succeeded.
      sqlite3_bind_int64(_countCommit, 1, _identity.commits + 1);
      failure = StepOnce(_db, _countCommit);
    }
    if (failure.code == SQLITE_OK && sqlite3_exec(_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
      failure = FailureOf(_db);
    }
    // A failed statement or commit can leave the transaction open; nothing of it may stay.
    if (failure.code != SQLITE_OK && !sqlite3_get_autocommit(_db)) {
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
  }
  if (failure.code != SQLITE_OK) {
    _failure = failure.message;
    // Keeps the first cause for as long as saving fails, while _failure follows the latest
    // attempt. Commit also uses it to tell whether the previous attempt failed.
    if (_problem.empty()) _problem = ProblemFor(failure.code);
    return false;
  }
  // The file beside the store is updated only after COMMIT. Written earlier, a kill in between
  // would leave it ahead of the database, and the next start would report a loss that never
  // happened.
  ++_identity.commits;
  WriteCommitCount();
  return true;
}

bool PreferenceStore::Commit() {
  // With nothing to save the answer is true; with changes waiting in a store that is not writable
  // it is false.
  if (!_writable || _unsaved.empty()) return _unsaved.empty();
  // Read before the attempt, because WriteUnsaved sets _problem itself. This way the error is
  // logged once, when saving starts to fail, and not at every retry.
  const bool failing = !_problem.empty();
  if (!WriteUnsaved()) {
    if (!failing) {
      Log::Error(_file.string() + ": cannot save progress (" + _failure +
                 "); it stays in memory and is saved as soon as the store takes it");
      // Tried again every frame: a frame must not wait for the lock each time.
      sqlite3_busy_timeout(_db, 0);
    }
    return false;
  }
  // Cleared only after success. After a failure the keys stay noted and are written together with
  // any newer ones at the next attempt.
  _unsaved.clear();
  if (failing) {
    _problem.clear();
    // Undoes the zero wait set when saving began to fail.
    sqlite3_busy_timeout(_db, kLockWaitMilliseconds);
    Log::Info(_file.string() + ": progress is saved again");
  }
  return true;
}

// Commits, then copies the log into the database file. False can mean that either step failed: the
// checkpoint is tried even when the commit did not go through, and its success does not hide that.
bool PreferenceStore::Checkpoint() {
  const bool saved = Commit();
  if (_inMemory || !_writable) return saved;
  if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
    _failure = sqlite3_errmsg(_db);
    Log::Warning(_file.string() + ": cannot fold the write-ahead log into the store (" + _failure +
                 "); nothing is lost, the log keeps it");
    return false;
  }
  return saved;
}

// Returns an empty string on success, otherwise a message to show. The connection stays open until
// the destructor, which tries once more to write what is still unsaved.
std::string PreferenceStore::Close() {
  if (!Commit()) {
    return _file.string() + ": the last progress could not be saved (" + _failure + "); " +
           std::to_string(_unsaved.size()) + " changed values are lost";
  }
  // The commit inside Checkpoint finds nothing left to write, so a false result here comes from
  // the checkpoint itself.
  if (!Checkpoint()) return _file.string() + ": cannot fold the write-ahead log into the store (" + _failure + ")";
  return {};
}

}  // namespace Platform
