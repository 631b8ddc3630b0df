#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

namespace Platform {

namespace {
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;
}  // namespace

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw PreferenceStoreError(file.string() + ": cannot open the preference store: " + message);
  }
  std::unique_ptr<PreferenceStore> store(new PreferenceStore(db, file));
  store->Execute("PRAGMA journal_mode=WAL");
  store->Execute("PRAGMA synchronous=NORMAL");
  store->Execute(
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)");
  store->LoadAll();
  return store;
}

std::unique_ptr<PreferenceStore> PreferenceStore::OpenInMemory() { return Open(":memory:"); }

PreferenceStore::PreferenceStore(sqlite3* db, std::filesystem::path file) : _db(db), _file(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
  sqlite3_finalize(_upsert);
  if (_db) {
    if (_file != ":memory:") sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_close(_db);
  }
}

void PreferenceStore::Fail(const std::string& what) const {
  throw PreferenceStoreError(_file.string() + ": " + what + ": " + sqlite3_errmsg(_db));
}

void PreferenceStore::Execute(const char* sql) {
  if (sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail(std::string("cannot run ") + sql);
}

void PreferenceStore::LoadAll() {
  sqlite3_stmt* select = nullptr;
  if (sqlite3_prepare_v2(_db, "SELECT key, type, value FROM prefs", -1, &select, nullptr) != SQLITE_OK) {
    Fail("cannot read the preference store");
  }
  int status = SQLITE_ROW;
  while ((status = sqlite3_step(select)) == SQLITE_ROW) {
    const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    switch (sqlite3_column_int(select, 1)) {
      case kTypeInt:
        _cache[key] = static_cast<int>(sqlite3_column_int64(select, 2));
        break;
      case kTypeFloat:
        _cache[key] = static_cast<float>(sqlite3_column_double(select, 2));
        break;
      default: {
        const unsigned char* text = sqlite3_column_text(select, 2);
        _cache[key] = std::string(text ? reinterpret_cast<const char*>(text) : "");
      }
    }
  }
  sqlite3_finalize(select);
  if (status != SQLITE_DONE) Fail("cannot read the preference store");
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
