#pragma once

#include <filesystem>
#include <initializer_list>
#include <string_view>

namespace Platform {

// Keeps a file out of the way under a dated name beside it, so that nothing
// new overwrites it: a damaged save kept for a rescue, an old one kept as a
// backup. Companions are files named after it ("-wal", "-shm") that belong
// to it and go with it, as "<aside><companion>".
class AsideFile {
 public:
  // "<file>.<label>-20240501-143000" in local time, with "-2", "-3" … added
  // should that name be taken already.
  static std::filesystem::path NameFor(const std::filesystem::path& file, std::string_view label);
  // Renames the file and those of its companions that exist; returns the new
  // name. Throws std::filesystem::filesystem_error naming the file that
  // cannot be moved (when it is the file itself, nothing was moved).
  static std::filesystem::path Move(const std::filesystem::path& file, std::string_view label,
                                    std::initializer_list<std::string_view> companions = {});
  // Copies the file and those of its companions that exist, byte for byte,
  // leaving them in place; returns the copy's name. Throws as Move does.
  static std::filesystem::path Copy(const std::filesystem::path& file, std::string_view label,
                                    std::initializer_list<std::string_view> companions = {});
};

}  // namespace Platform
