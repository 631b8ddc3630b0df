#pragma once

#include <filesystem>
#include <string>

namespace App {

// A new, empty folder of this process's own under the system's temporary
// folder, removed with everything in it when the object goes. The demo plays
// in one, so it never touches the player's save.
class TemporaryFolder {
 public:
  // prefix starts the folder's name; throws std::runtime_error naming the
  // folder that could not be made.
  explicit TemporaryFolder(const std::string& prefix);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

}  // namespace App
