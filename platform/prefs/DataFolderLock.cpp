/*
 * Opens or creates the lock file in the folder and takes an exclusive flock on it without waiting.
 * The lock belongs to the open descriptor, so the object keeps that open and the destructor frees
 * the lock by closing it.
 */
#include "platform/prefs/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  _fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (_fd < 0) {
    const int error = errno;
    throw std::runtime_error(file.string() + ": cannot open the lock file: " +
                             (error == ELOOP ? "it is a symbolic link" : std::strerror(error)));
  }
  if (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close can change errno. The close is needed here because a constructor that
    // throws never gets its destructor run.
    const int error = errno;
    ::close(_fd);
    if (error == EWOULDBLOCK) {
      throw DataFolderBusyError("another copy of the game is playing in " + folder.string() +
                                "; close it first (or give this one --data-dir DIR)");
    }
    throw std::runtime_error(file.string() + ": cannot lock: " + std::strerror(error));
  }
}

DataFolderLock::~DataFolderLock() { ::close(_fd); }

}  // namespace Platform
