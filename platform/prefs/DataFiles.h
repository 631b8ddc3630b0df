#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// A file of the data folder cannot be read, written or removed. The message
// names the file and the reason.
class DataFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The files of the application's data folder: whole-file reads, atomic
// writes and removals below it. Folders are given relative to the data folder
// ("Saves/General"), file names as plain names: a name that could leave its
// folder (a separator, "." or "..", or empty) is refused with a DataFileError,
// so nothing outside the data folder is read, written or removed. Below the
// data folder no symbolic link is followed, to a folder or to a file: one is
// refused with a DataFileError that names it.
class DataFiles {
 public:
  // root: the data folder (created on the first write when missing).
  explicit DataFiles(std::filesystem::path root);

  // The absolute path of a folder below the data folder.
  std::filesystem::path FolderPath(std::string_view folder) const;
  // The absolute path of a file; throws DataFileError for a name that is not plain.
  std::filesystem::path FilePath(std::string_view folder, std::string_view name) const;

  // The whole file; nothing when it does not exist. Throws DataFileError when
  // it exists but cannot be read. Creates no folder.
  std::optional<std::vector<std::uint8_t>> Read(std::string_view folder, std::string_view name) const;
  // Replaces the file with bytes as one step: the bytes go to a temporary file
  // in the same folder, which is flushed to the disk and renamed over the old
  // one. Missing folders are created. On failure (disk full, no permission)
  // the old file is left as it was, the temporary one is removed, and a
  // DataFileError is thrown.
  void WriteAtomically(std::string_view folder, std::string_view name, const std::vector<std::uint8_t>& bytes) const;
  // Removes the file; a missing file is not an error.
  void Remove(std::string_view folder, std::string_view name) const;
  // Renames the file to "<name>.<label>-<date>-<time>" beside it (see
  // AsideFile), so that nothing written later replaces it; returns the new path.
  std::filesystem::path MoveAside(std::string_view folder, std::string_view name, std::string_view label) const;
  // For the start of a run: goes through the folder's tree (a missing one is
  // fine), refuses a symbolic link anywhere in it, and removes the temporary
  // files that writers which no longer run left behind (a kill during a write).
  void Tidy(std::string_view folder) const;

  // Whether name is a plain file name: not empty, no separator, not "." or "..".
  static bool IsPlainFileName(std::string_view name);

 private:
  std::filesystem::path _root;
};

}  // namespace Platform
