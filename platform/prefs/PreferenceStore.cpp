#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"
#include "platform/prefs/StoreFileAside.h"

namespace Platform {

namespace {
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

// Codes that say the file is not a readable database.
bool IsDamage(int code) {
  const int primary = code & 0xFF;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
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
  sqlite3_stmt* _statement = nullptr;
  int _code;
};
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  std::string damage;
  std::unique_ptr<PreferenceStore> store = OpenUnlessDamaged(file, damage);
  if (!store) throw PreferenceStoreError(file.string() + ": not a preference store (" + damage + ")");
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenOrRecover(const std::filesystem::path& file) {
  std::string damage;
  if (std::unique_ptr<PreferenceStore> store = OpenUnlessDamaged(file, damage)) return store;
  std::filesystem::path aside;
  try {
    aside = StoreFileAside::Move(file, "damaged");
  } catch (const std::filesystem::filesystem_error& error) {
    throw PreferenceStoreError(file.string() + ": not a preference store (" + damage + "), and it cannot be moved aside: " +
                               error.code().message());
  }
  Log::Error(file.string() + " is not a preference store (" + damage + "): kept it as " + aside.string() +
             " and started a fresh one");
  std::unique_ptr<PreferenceStore> fresh = OpenUnlessDamaged(file, damage);
  if (!fresh) throw PreferenceStoreError(file.string() + ": a fresh preference store cannot be made (" + damage + ")");
  return fresh;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return Open(":memory:"); }

std::unique_ptr<PreferenceStore> PreferenceStore::OpenUnlessDamaged(const std::filesystem::path& file,
                                                                    std::string& damage) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (const int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr); code != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (IsDamage(code)) {
      damage = message;
      return nullptr;
    }
    throw PreferenceStoreError(file.string() + ": cannot open the preference store: " + message);
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
  if (!store->ReadAll(damage)) return nullptr;
  store->Execute("PRAGMA journal_mode=WAL");
  store->Execute("PRAGMA synchronous=NORMAL");
  store->Execute(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  store->_writable = true;
  return store;
}

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path file) : _db(db), _file(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  sqlite3_finalize(_upsert);
  if (_db) {
    if (_writable && _file != ":memory:") {
      sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    }
    sqlite3_close(_db);
  }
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
  {
    const Statement tables(_db, "SELECT name FROM sqlite_master WHERE type = 'table'");
    if (tables.prepareCode() != SQLITE_OK) return failed(tables.prepareCode(), "cannot read the preference store");
    int status;
    while ((status = sqlite3_step(tables.get())) == SQLITE_ROW) {
      hasTables = true;
      const unsigned char* name = sqlite3_column_text(tables.get(), 0);
      hasPrefs = hasPrefs || (name && std::string(reinterpret_cast<const char*>(name)) == "prefs");
    }
    if (status != SQLITE_DONE) return failed(status, "cannot read the preference store");
  }
  if (!hasPrefs) {
    if (!hasTables) return true;
    damage = "it holds other tables and no prefs table";
    return false;
  }
  {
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
    const int storage = sqlite3_column_type(row, 2);
    const int type = sqlite3_column_type(row, 1) == SQLITE_INTEGER ? sqlite3_column_int(row, 1) : -1;
    if (type == kTypeInt) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (storage != SQLITE_INTEGER) {
        Skip(key, "an integer preference that holds no integer");
      } else if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Skip(key, std::to_string(value) + " does not fit 32 bits");
      } else {
        _cache[key] = static_cast<int>(value);
      }
    } else if (type == kTypeFloat) {
      const double value = sqlite3_column_double(row, 2);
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
  if (status != SQLITE_DONE) return failed(status, "cannot read the preference store");
  return true;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
  const auto found = _cache.find(key);
  if (found == _cache.end()) return defaultValue;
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
  if (!_upsert &&
      sqlite3_prepare_v2(_db,
                         "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                         -1, &_upsert, nullptr) != SQLITE_OK) {
    Fail("cannot prepare a write");
  }
  sqlite3_reset(_upsert);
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
  // The cache changes only once the row is written, so memory never runs ahead of the disk.
  if (sqlite3_step(_upsert) != SQLITE_DONE) {
    sqlite3_reset(_upsert);
    Fail("cannot write \"" + key + "\"");
  }
  sqlite3_reset(_upsert);
  _cache[key] = value;
}

void PreferenceStore::Checkpoint() {
  if (_file == ":memory:") return;
  if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr) != SQLITE_OK) {
    Fail("cannot checkpoint");
  }
}

}  // namespace Platform
