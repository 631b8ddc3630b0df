/*
 * Reads, replaces, removes and renames files below one root folder, working through folder
 * descriptors and not through whole paths. The public methods first turn their arguments into a
 * checked path with FolderPath or FilePath, then let OpenFolder walk down from the root part by
 * part, and then act on the bare file name relative to the descriptor it returns. The path itself
 * then serves mainly for error messages. Temporary files carry the writer's process id in their
 * name, which is how Tidy later tells abandoned ones from those still in use.
 */
#include "platform/prefs/DataFiles.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "platform/prefs/AsideFile.h"

namespace Platform {

namespace {

// Written by TemporaryName and parsed by IsStaleTemporary; the two must keep agreeing on what
// follows it.
constexpr const char* kTemporaryMark = ".tmp-";

// Takes the error as a value, because calls made on the way to the message may change errno.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& what, int error) {
  throw DataFileError(file.string() + ": " + what + ": " + std::strerror(error));
}

[[noreturn]] void RefuseLink(const std::filesystem::path& link) {
  throw DataFileError(link.string() +
                      " is a symbolic link: the data folder's files are never reached through one "
                      "(put the folder or the file itself there)");
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : _fd(fd) {}
  Descriptor(Descriptor&& other) noexcept : _fd(other._fd) { other._fd = -1; }
  // Closes the descriptor it held before taking the other's, which lets OpenFolder step down a
  // tree without keeping the parents open.
  Descriptor& operator=(Descriptor&& other) noexcept {
    if (this != &other) {
      if (_fd >= 0) ::close(_fd);
      _fd = other._fd;
      other._fd = -1;
    }
    return *this;
  }
  ~Descriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return _fd; }
  // Closes now; returns the errno of a failed close, else 0.
  int Close() {
    // The member is cleared first, so the destructor does not close the same number again, by then
    // perhaps given to another file.
    const int fd = _fd;
    _fd = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

 private:
  int _fd;
};

// Whether the entry name in the folder is a symbolic link.
bool IsLink(int folder, const char* name) {
  // An entry that is missing or cannot be looked at counts as no link; the operation that follows
  // reports its own error.
  struct stat status {};
  return ::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
}

// Throws the error of an open of name in folder that failed with error:
// the refusal of a link, or what the system said.
[[noreturn]] void FailOpen(int folder, const std::filesystem::path& path, const char* what, int error) {
  // O_NOFOLLOW reports a link as ELOOP, but together with O_DIRECTORY it can be ENOTDIR, which a
  // plain file in a folder's place gives too. Looking at the entry tells the two apart.
  if ((error == ELOOP || error == ENOTDIR) && IsLink(folder, path.filename().c_str())) RefuseLink(path);
  Fail(path, what, error);
}

// The folder below the data folder, opened one part at a time without
// following a link; created part by part when create. An invalid descriptor
// when it is missing and not to be created.
Descriptor OpenFolder(const std::filesystem::path& root, const std::filesystem::path& relative, bool create) {
  if (create) {
    std::error_code error;
    std::filesystem::create_directories(root, error);
    if (error) Fail(root, "cannot create the folder", error.value());
  }
  // The root is opened without O_NOFOLLOW, so it may itself be a link; the refusal starts with the
  // parts below it.
  Descriptor folder(::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) {
    if (errno == ENOENT) return folder;
    Fail(root, "cannot open the folder", errno);
  }
  std::filesystem::path reached = root;
  // For "Saves/General" this opens Saves inside the root, then General inside Saves. A ".." part
  // is not refused here: callers must have passed the folder through FolderPath or FilePath first.
  for (const std::filesystem::path& part : relative) {
    // A trailing slash, as in "Saves/", yields an empty last part.
    if (part.empty() || part == ".") continue;
    reached /= part;
    const auto openPart = [&] { return ::openat(folder.get(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC); };
    int next = openPart();
    if (next < 0 && errno == ENOENT && create) {
      // EEXIST means that someone else made the entry since the failed open. The second open then
      // decides whether it is a usable folder.
      if (::mkdirat(folder.get(), part.c_str(), 0755) != 0 && errno != EEXIST) Fail(reached, "cannot create the folder", errno);
      next = openPart();
    }
    if (next < 0) {
      if (errno == ENOENT) return Descriptor(-1);
      FailOpen(folder.get(), reached, "cannot open the folder", errno);
    }
    folder = Descriptor(next);
  }
  return folder;
}

// A name no other writer of this process or another one picks at the same time.
std::string TemporaryName(std::string_view name) {
  // The process id keeps two processes apart and the counter two writes of one process: the first
  // write of "slot1" by process 4321 goes to ".slot1.tmp-4321-0".
  static std::atomic<unsigned> counter{0};
  return "." + std::string(name) + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Whether name is a temporary file of a writer that no longer runs.
bool IsStaleTemporary(const std::string& name) {
  // Searches from the end, so a file whose own name contains the mark is still parsed at the part
  // TemporaryName added. From ".slot1.tmp-4321-0" it reads 4321 and needs the "-" after it; a name
  // of another form is left alone.
  const auto mark = name.rfind(kTemporaryMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos) return false;
  const char* digits = name.c_str() + mark + std::strlen(kTemporaryMark);
  char* end = nullptr;
  const long pid = std::strtol(digits, &end, 10);
  if (end == digits || *end != '-' || pid <= 0) return false;
  // Signal 0 only asks whether the process exists. Just ESRCH counts as gone: a process that may
  // not be signalled fails with EPERM and is still running.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Works depth first and owns the descriptor it is given. A link stops the whole pass with an
// error, and entries that vanish meanwhile are passed over.
void TidyFolder(Descriptor folder, const std::filesystem::path& path) {
  // closedir also closes the descriptor the stream was made from, so the stream gets a duplicate
  // and folder stays usable for the calls below.
  DIR* entries = ::fdopendir(::dup(folder.get()));
  if (!entries) Fail(path, "cannot read the folder", errno);
  // The names are gathered before anything is removed, since deleting entries during a readdir
  // pass can change what it still returns.
  std::vector<std::string> names;
  while (const dirent* entry = ::readdir(entries)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(entries);
  for (const std::string& name : names) {
    struct stat status {};
    if (::fstatat(folder.get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISLNK(status.st_mode)) RefuseLink(path / name);
    if (S_ISDIR(status.st_mode)) {
      Descriptor inner(::openat(folder.get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
      if (inner.get() < 0) FailOpen(folder.get(), path / name, "cannot open the folder", errno);
      TidyFolder(std::move(inner), path / name);
    } else if (IsStaleTemporary(name) && ::unlinkat(folder.get(), name.c_str(), 0) != 0 && errno != ENOENT) {
      Fail(path / name, "cannot remove a temporary file left behind", errno);
    }
  }
}

}  // namespace

DataFiles::DataFiles(std::filesystem::path root) : _root(std::move(root)) {}

bool DataFiles::IsPlainFileName(std::string_view name) {
  // A backslash is refused although POSIX allows it in names. A zero character is refused because
  // the system calls take C strings and would see a shorter name.
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
         name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::filesystem::path DataFiles::FolderPath(std::string_view folder) const {
  const std::filesystem::path relative(folder);
  // Joining an absolute path to the root would discard the root, so this check has to come before
  // the join at the end.
  if (relative.is_absolute()) throw DataFileError(std::string(folder) + ": a data folder path must be relative");
  // Compares whole parts: "Saves/../x" is refused while "Saves..old" passes.
  for (const auto& part : relative) {
    if (part == "..") throw DataFileError(std::string(folder) + ": a data folder path must not climb out with \"..\"");
  }
  return folder.empty() ? _root : _root / relative;
}

std::filesystem::path DataFiles::FilePath(std::string_view folder, std::string_view name) const {
  if (!IsPlainFileName(name)) {
    throw DataFileError((FolderPath(folder) / "").string() + ": \"" + std::string(name) +
                        "\" is not a plain file name (empty, \".\", \"..\" or with a path separator)");
  }
  return FolderPath(folder) / std::string(name);
}

// A missing folder and a missing file both give nullopt, while an existing empty file gives an
// empty vector.
std::optional<std::vector<std::uint8_t>> DataFiles::Read(std::string_view folder, std::string_view name) const {
  const std::filesystem::path file = FilePath(folder, name);
  const Descriptor directory = OpenFolder(_root, folder, false);
  if (directory.get() < 0) return std::nullopt;
  const Descriptor fd(::openat(directory.get(), file.filename().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    FailOpen(directory.get(), file, "cannot open", errno);
  }
  std::vector<std::uint8_t> bytes;
  std::uint8_t buffer[1 << 16];
  while (true) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      // A signal that interrupts the call before any data came is no failure; the read is simply
      // repeated.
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
  const Descriptor directory = OpenFolder(_root, folder, true);
  // The rename below would replace a link and not write through it, so without this check a link
  // would silently vanish instead of being refused.
  if (IsLink(directory.get(), file.filename().c_str())) RefuseLink(file);

  const std::string temporary = TemporaryName(name);
  // The error code comes in as an argument, so it is read before unlinkat can overwrite errno.
  const auto failWith = [&](const std::string& what, int code) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    Fail(file, what, code);
  };
  Descriptor fd(::openat(directory.get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  // Uses Fail and not failWith: O_EXCL means that this call created nothing, so there is no file
  // of its own to remove.
  if (fd.get() < 0) Fail(file, "cannot create a temporary file beside it", errno);
  std::size_t written = 0;
  // A write may take only part of the data. If 60 of 100 bytes were taken, the next round starts
  // at byte 60. With no bytes the loop is skipped and the result is an empty file.
  while (written < bytes.size()) {
    const ssize_t put = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (put < 0) {
      if (errno == EINTR) continue;
      failWith("cannot write", errno);
    }
    written += static_cast<std::size_t>(put);
  }
  // The data must be on the disk before the rename makes it the file, or a
  // power cut could leave an empty file under the old name.
  if (::fsync(fd.get()) != 0) failWith("cannot flush", errno);
  // Closed by hand and not left to the destructor, because some systems report a failed write only
  // at close, and the old file must then stay.
  if (const int code = fd.Close(); code != 0) failWith("cannot close", code);
  if (::renameat(directory.get(), temporary.c_str(), directory.get(), file.filename().c_str()) != 0) {
    failWith("cannot replace", errno);
  }
  // Make the rename itself durable.
  ::fsync(directory.get());
}

void DataFiles::Remove(std::string_view folder, std::string_view name) const {
  const std::filesystem::path file = FilePath(folder, name);
  const Descriptor directory = OpenFolder(_root, folder, false);
  if (directory.get() < 0) return;
  if (IsLink(directory.get(), file.filename().c_str())) RefuseLink(file);
  if (::unlinkat(directory.get(), file.filename().c_str(), 0) != 0 && errno != ENOENT) Fail(file, "cannot remove", errno);
}

std::filesystem::path DataFiles::MoveAside(std::string_view folder, std::string_view name, std::string_view label) const {
  const std::filesystem::path file = FilePath(folder, name);
  const Descriptor directory = OpenFolder(_root, folder, false);
  // Unlike Remove, a missing folder is an error here, since there is no new path to return.
  if (directory.get() < 0) Fail(file, "cannot move it aside", ENOENT);
  // The new name lies in the same folder, so its last part is enough for a rename within the open
  // directory.
  const std::filesystem::path aside = AsideFile::NameFor(file, label);
  if (::renameat(directory.get(), file.filename().c_str(), directory.get(), aside.filename().c_str()) != 0) {
    Fail(file, "cannot move it aside", errno);
  }
  return aside;
}

void DataFiles::Tidy(std::string_view folder) const {
  const std::filesystem::path path = FolderPath(folder);
  Descriptor directory = OpenFolder(_root, folder, false);
  if (directory.get() >= 0) TidyFolder(std::move(directory), path);
}

}  // namespace Platform
