#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace Platform {

// Moves a closed preference store out of the way, byte for byte, with the
// write-ahead log and shared-memory index that belong to it: a damaged file
// kept for a look, the save of a game started over.
class StoreFileAside {
 public:
  // Renames file to "<file>.<label>-<local date>-<time>" ("prefs.sqlite3.backup-20270102-170500"),
  // a number added should that exist already, and its "-wal" and "-shm"
  // companions to the new name with the same endings. Returns the new path.
  // Throws std::filesystem::filesystem_error when file cannot be moved; it
  // is then where it was.
  static std::filesystem::path Move(const std::filesystem::path& file, const std::string& label);
  // The files Move made for file and label, oldest first (their companions not listed).
  static std::vector<std::filesystem::path> List(const std::filesystem::path& file, const std::string& label);
  // Removes all but the newest keep of them, companions too; a file that
  // cannot be removed is left (the next call tries again).
  static void Prune(const std::filesystem::path& file, const std::string& label, std::size_t keep);
};

}  // namespace Platform
