#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace Platform {

// The saves that starting over keeps: the closed store moved aside, byte for
// byte with its companions (PreferenceStore::kCompanions), as
// "<file>.backup-<date>-<time>" (AsideFile), the newest kKept of them.
class StoreBackups {
 public:
  static constexpr const char* kLabel = "backup";
  static constexpr std::size_t kKept = 3;

  // Moves the store at file aside and removes the oldest backups beyond
  // kKept (a file that cannot be removed is left for the next time).
  // Returns the backup. Throws std::filesystem::filesystem_error when the
  // store cannot be moved; it is then where it was. The store must be closed.
  static std::filesystem::path Keep(const std::filesystem::path& file);
  // The backups of the store at file, oldest first (their companions not listed).
  static std::vector<std::filesystem::path> List(const std::filesystem::path& file);
};

}  // namespace Platform
