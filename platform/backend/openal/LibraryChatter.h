#pragma once

#include <cstdio>

namespace Platform {

// While it lives, what the process writes to standard error (the sound
// libraries' own messages while a device opens) is held back; at its end the
// lines go to the log as info lines, so they reach loafline.log always and
// the terminal only with --verbose.
class LibraryChatter {
 public:
  LibraryChatter();
  ~LibraryChatter();
  LibraryChatter(const LibraryChatter&) = delete;
  LibraryChatter& operator=(const LibraryChatter&) = delete;

 private:
  std::FILE* _held = nullptr;
  int _stderr = -1;  // the real one, while held
};

}  // namespace Platform
