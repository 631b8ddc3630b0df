/*
 * Swaps the process's standard error for a temporary file while the object lives, then puts it
 * back and logs the captured lines; if the swap cannot be set up, messages go out as usual.
 */
#include "platform/backend/openal/LibraryChatter.h"

#include <unistd.h>

#include <string>

#include "platform/core/Log.h"

namespace Platform {

LibraryChatter::LibraryChatter() {
  std::fflush(stderr);
  _held = std::tmpfile();
  if (!_held) return;
  _stderr = dup(STDERR_FILENO);
  if (_stderr < 0 || dup2(fileno(_held), STDERR_FILENO) < 0) {
    if (_stderr >= 0) close(_stderr);
    _stderr = -1;
    std::fclose(_held);
    _held = nullptr;
  }
}

LibraryChatter::~LibraryChatter() {
  if (!_held) return;
  std::fflush(stderr);
  dup2(_stderr, STDERR_FILENO);
  close(_stderr);
  std::rewind(_held);
  char buffer[512];
  std::string line;
  while (std::fgets(buffer, sizeof(buffer), _held)) {
    line += buffer;
    // A line longer than the buffer arrives in pieces, joined here until its newline comes.
    if (line.empty() || line.back() != '\n') continue;
    line.pop_back();
    if (!line.empty()) Log::Info("sound: " + line);
    line.clear();
  }
  if (!line.empty()) Log::Info("sound: " + line);
  std::fclose(_held);
}

}  // namespace Platform
