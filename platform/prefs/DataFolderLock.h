#pragma once

#include <filesystem>
#include <stdexcept>

namespace Platform {

// Another copy of the game holds the data folder; the message names it.
class DataFolderBusyError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One game at a time on a data folder: an exclusive lock on "loafline.lock"
// in it, held while the object lives. Two copies on one folder would each
// write their own progress over the other's. The operating system drops
// the lock with the process, so a killed run leaves no stale lock behind.
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "loafline.lock";

  // Takes the lock at once or throws DataFolderBusyError; the folder must
  // exist. Other failures (no access, the lock file is a link) throw
  // std::runtime_error naming the file.
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int _fd = -1;
};

}  // namespace Platform
