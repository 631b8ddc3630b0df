#pragma once

#include <filesystem>

namespace Platform {

// The application's private data folder: $XDG_DATA_HOME/loafline, else
// ~/.local/share/loafline (a --data-dir flag overrides it).
class DataFolder {
 public:
  static std::filesystem::path Default();
  // Creates the folder when missing; throws std::runtime_error naming it.
  static void Ensure(const std::filesystem::path& folder);
  static constexpr const char* kPrefsFile = "prefs.sqlite3";
  static constexpr const char* kLogFile = "loafline.log";  // the log of every run, rotated at 1 MB
};

}  // namespace Platform
