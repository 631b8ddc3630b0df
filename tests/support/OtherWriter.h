#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include <sqlite3.h>

// A connection of another program that holds a preference store's write
// lock from its construction until Release (or its end).
class OtherWriter {
 public:
  explicit OtherWriter(const std::filesystem::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &_db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(_db);
  }
  ~OtherWriter() { Release(); }
  OtherWriter(const OtherWriter&) = delete;
  OtherWriter& operator=(const OtherWriter&) = delete;

  void Release() {
    if (!_db) return;
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(_db);
    _db = nullptr;
  }

 private:
  sqlite3* _db = nullptr;
};
