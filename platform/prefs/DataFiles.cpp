/*
 * Reads, replaces and removes whole files below one root folder with POSIX calls. Each operation
 * first builds its path through FilePath, which checks the name and leaves the folder to
 * FolderPath, so a refused path throws before the disk is touched. Failures surface as
 * DataFileError, but a missing file is an ordinary outcome for Read and Remove.
 */
#include "platform/prefs/DataFiles.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace Platform {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what, int error) {
  throw DataFileError(file.string() + ": " + what + ": " + std::strerror(error));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return _fd; }
  // Closes now; returns the errno of a failed close, else 0.
  int Close() {
    // Forgets the number before closing, so the destructor does not close it a second time, when
    // it might already belong to another open file.
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int _fd;
};

// A name no other writer of this process or another one picks at the same time.
std::string TemporaryName(std::string_view name) {
  // The process id separates processes and the counter the writes within one: the third write of
  // "a.dat" in process 812 uses ".a.dat.tmp-812-2".
  static std::atomic<unsigned> counter{0};
  return "." + std::string(name) + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

}  // namespace

DataFiles::DataFiles(std::filesystem::path root) : _root(std::move(root)) {}

bool DataFiles::IsPlainFileName(std::string_view name) {
  // A zero byte would cut the path short once it is passed on as a C string.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFiles::FolderPath(std::string_view folder) const {
  const std::filesystem::path relative(folder);
  if (relative.is_absolute()) throw DataFileError(std::string(folder) + ": a data folder path must be relative");
  // Compares whole path parts: "a/../b" is refused, "a..b" is accepted.
  for (const auto& part : relative) {
    if (part == "..") throw DataFileError(std::string(folder) + ": a data folder path must not climb out with \"..\"");
  }
  // An empty folder means the root itself; joining an empty path would append a separator.
  return folder.empty() ? _root : _root / relative;
}

std::filesystem::path DataFiles::FilePath(std::string_view folder, std::string_view name) const {
  if (!IsPlainFileName(name)) {
    throw DataFileError((FolderPath(folder) / "").string() + ": \"" + std::string(name) +
                        "\" is not a plain file name (empty, \".\", \"..\" or with a path separator)");
  }
  return FolderPath(folder) / std::string(name);
}

std::optional<std::vector<std::uint8_t>> DataFiles::Read(std::string_view folder, std::string_view name) const {
  const std::filesystem::path file = FilePath(folder, name);
  const Descriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    // A missing folder gives ENOENT too, so it also reads as no file.
    if (errno == ENOENT) return std::nullopt;
    Fail(file, "cannot open", errno);
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    // An interrupted call is repeated; a short read just goes round again, as only 0 marks the
    // end.
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(file, "cannot read", errno);
    }
    if (got == 0) break;
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  return bytes;
}

void DataFiles::WriteAtomically(std::string_view folder, std::string_view name,
                                const std::vector<std::uint8_t>& bytes) const {
  const std::filesystem::path file = FilePath(folder, name);
  const std::filesystem::path directory = file.parent_path();
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (error) Fail(directory, "cannot create the folder", error.value());

  // Staying in the target's folder keeps both names on one file system, which rename needs.
  const std::filesystem::path temporary = directory / TemporaryName(name);
  // Cleans up without throwing, so a failed removal cannot hide the first error.
  const auto failWith = [&](const std::string& what, int code) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    Fail(file, what, code);
  };
  // O_EXCL refuses a name that already exists. If that happens there is no temporary file of ours
  // to remove, hence Fail and not failWith.
  Descriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
  if (fd.get() < 0) Fail(file, "cannot create a temporary file beside it", errno);
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      failWith("cannot write", errno);
    }
    // write may take only part of the bytes; the loop continues after those it took.
    written += static_cast<std::size_t>(put);
  }
  // The data must be on the disk before the rename makes it the file, or a
  // power cut could leave an empty file under the old name.
  if (::fsync(fd.get()) != 0) failWith("cannot flush", errno);
  // Some file systems report a failed write only on close, so this must succeed before the old
  // file is replaced.
  if (const int code = fd.Close(); code != 0) failWith("cannot close", code);
  if (::rename(temporary.c_str(), file.c_str()) != 0) failWith("cannot replace", errno);
  // Make the rename itself durable.
  const Descriptor folderFd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // The new file is already in place, so a failure here is not reported.
  if (folderFd.get() >= 0) ::fsync(folderFd.get());
}

void DataFiles::Remove(std::string_view folder, std::string_view name) const {
  const std::filesystem::path file = FilePath(folder, name);
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) Fail(file, "cannot remove", errno);
}

}  // namespace Platform
