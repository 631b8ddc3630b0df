#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunLoafline.h"

// A game session that can be killed: for tests of what a kill leaves behind.

// The time of the last row of a --report CSV written so far, or -1.
inline double LastReportTime(const std::filesystem::path& report) {
  std::istringstream rows(ReadTextFile(report));
  double last = -1.0;
  for (std::string row; std::getline(rows, row);) {
    // A row still being written has no end of line yet; "time" is the header.
    if (rows.eof() || row.empty() || row[0] == 't') continue;
    last = std::stod(row.substr(0, row.find(',')));
  }
  return last;
}

// The game binary started with arguments, its output into a file; killed
// with SIGKILL when the object goes, unless it ended before.
class Running {
 public:
  Running(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
    std::vector<std::string> words = {LOAFLINE_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Running() { Kill(); }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;

  bool started() const { return _pid > 0; }
  // Whether it is still running (an ended process is reaped).
  bool Alive() {
    if (_pid <= 0) return false;
    if (waitpid(_pid, nullptr, WNOHANG) == 0) return true;
    _pid = -1;
    return false;
  }
  // SIGKILL, then waits for it; returns whether it was running.
  bool Kill() {
    if (!Alive()) return false;
    kill(_pid, SIGKILL);
    waitpid(_pid, nullptr, 0);
    _pid = -1;
    return true;
  }

 private:
  pid_t _pid = -1;
};
