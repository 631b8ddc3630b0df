#include "app/TemporaryFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace App {

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
  const std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp picks a name nobody else has and makes it private to this user.
  if (!mkdtemp(name.data())) {
    throw std::runtime_error(pattern + ": cannot make a temporary folder: " + std::strerror(errno));
  }
  _path = name.data();
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

}  // namespace App
