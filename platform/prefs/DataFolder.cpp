/*
 * Picks the application's data folder from the environment and creates it on request; choosing it
 * creates nothing.
 */
#include "platform/prefs/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace Platform {

std::filesystem::path DataFolder::Default() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "loafline";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local" / "share" / "loafline";
  }
  // With both variables unset or empty, the folder depends on the working directory at the time of
  // the call.
  return std::filesystem::current_path() / "loafline-data";
}

void DataFolder::Ensure(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder)) {
    throw std::runtime_error(folder.string() + ": cannot create the data folder: " + error.message());
  }
}

}  // namespace Platform
