#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/core/Log.h"

namespace Platform {

// A log kept in a file: every line of the process's log with its wall-clock
// time and level, written through at once. A file that would grow past
// kMaximumBytes is moved to the same name with ".1" added (replacing the one
// before) and started again, so two files at most are ever kept. While it
// lives it is one of the log's outputs. A file that cannot be written is
// reported once as a warning and the game goes on without it.
class LogFile {
 public:
  static constexpr std::uintmax_t kMaximumBytes = 1024 * 1024;

  explicit LogFile(std::filesystem::path path, std::uintmax_t maximumBytes = kMaximumBytes);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::filesystem::path& path() const { return _path; }
  void Write(LogLevel level, std::string_view line);

 private:
  void Open();

  std::filesystem::path _path;
  std::uintmax_t _maximumBytes;
  std::ofstream _file;
  std::uintmax_t _bytes = 0;
  bool _failed = false;
  int _output = 0;
};

}  // namespace Platform
