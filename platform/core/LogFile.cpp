/*
 * Appends log lines to a file as timestamped entries. The constructor opens the file and registers
 * Write as a log output; Write uses the running size in _bytes to decide when to start over.
 */
#include "platform/core/LogFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace Platform {

namespace {

// "2027-01-02 17:05:09" in local time.
std::string Now() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t maximumBytes)
    : _path(std::move(path)), _maximumBytes(maximumBytes) {
  Open();
  _output = Log::AddOutput([this](LogLevel level, std::string_view line) { Write(level, line); });
}

// The registered output captures this, so it must go before the members do.
LogFile::~LogFile() { Log::RemoveOutput(_output); }

void LogFile::Open() {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(_path, error);
  // On error file_size returns the largest uintmax_t, so a missing file is counted as 0.
  _bytes = error ? 0 : size;
  _file.open(_path, std::ios::app | std::ios::binary);
}

void LogFile::Write(LogLevel level, std::string_view line) {
  if (_failed) return;
  const std::string entry = Now() + " " + LevelName(level) + ": " + std::string(line) + "\n";
  // With a limit of 100, 90 bytes plus a 20-byte entry rotates; a 150-byte entry still goes into
  // an empty file.
  if (_bytes > 0 && _bytes + entry.size() > _maximumBytes) {
    _file.close();
    std::error_code error;
    std::filesystem::rename(_path, _path.string() + ".1", error);
    if (error) std::filesystem::remove(_path, error);
    _bytes = 0;
    _file.open(_path, std::ios::trunc | std::ios::binary);
  }
  _file << entry;
  // Flushing brings a failed write into the stream state tested below.
  _file.flush();
  _bytes += entry.size();
  if (!_file) {
    // Said once, and not into this file again.
    _failed = true;
    // This can re-enter Write through the output; _failed, already set, stops it there.
    Log::Warning(_path.string() + ": cannot write the log; the game goes on without it");
  }
}

}  // namespace Platform
