#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

// A stored preference: a 32-bit integer, a float or a text.
using PreferenceValue = std::variant<int, float, std::string>;

// The store cannot be opened or written (a damaged or unwritable file). The
// message names the file.
class PreferenceStoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The persistent key-value preference store: one SQLite database in WAL mode.
// Reads come from an in-memory cache; every set is written through at once,
// so a crash or a kill loses nothing that was set.
//
// Contract: reading an absent key gives 0 (text: the caller's default);
// reading a key stored with another type gives the default too; HasKey tells
// a stored 0 from an absent key. A stored row that does not hold a value of
// its type (text under an integer, an integer beyond 32 bits, no key) is
// skipped with one log line, never read as a wrong value.
class PreferenceStore {
 public:
  // Opens or creates the database file (its folder must exist). Reads it
  // before writing anything: a file that is damaged or not a store of ours
  // throws PreferenceStoreError and is left exactly as it was.
  static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
  // As Open, except that a damaged or foreign file is moved aside, byte for
  // byte, as "<file>.damaged-<date and time>" (its write-ahead log with it),
  // one log line names both files, and a fresh store starts. Other failures
  // (no access, a full disk) throw as Open does.
  static std::unique_ptr<PreferenceStore> OpenOrRecover(const std::filesystem::path& file);
  // A private store that lives in memory only (tests, tools).
  static std::unique_ptr<PreferenceStore> OpenInMemory();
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
  void Set(const std::string& key, const PreferenceValue& value);

  // Every stored key with its value, by key.
  const std::map<std::string, PreferenceValue>& All() const { return _cache; }
  // Folds the write-ahead log into the database (on focus loss and exit).
  void Checkpoint();
  const std::filesystem::path& file() const { return _file; }

 private:
  PreferenceStore(sqlite3* db, std::filesystem::path file);
  // The opened store, or nullptr and why when the file is damaged or foreign.
  static std::unique_ptr<PreferenceStore> OpenUnlessDamaged(const std::filesystem::path& file, std::string& damage);
  // Reads the schema and every row without writing; false and why when the
  // file is damaged or foreign.
  bool ReadAll(std::string& damage);
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what) const;
  void Skip(const std::string& key, const std::string& why) const;

  sqlite3* _db = nullptr;
  bool _writable = false;  // read and set up as ours; only then is anything written
  sqlite3_stmt* _upsert = nullptr;
  std::filesystem::path _file;
  std::map<std::string, PreferenceValue> _cache;
};

}  // namespace Platform
