#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game binary of this build with the arguments (shell-quoted) and
// returns its exit status; its output goes to the file named by output.
// launcher, when given, is a shell command line put before the binary:
// "env -u DISPLAY HOME=/tmp/x", "xvfb-run -a".
inline int RunLoafline(const std::vector<std::string>& arguments, const std::filesystem::path& output,
                       const std::string& launcher = {}) {
  std::string command = (launcher.empty() ? "" : launcher + " ") + "'" + LOAFLINE_BINARY + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::string ReadTextFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

inline std::string SourcePath(const std::string& relative) { return std::string(LOAFLINE_SOURCE_DIR) + "/" + relative; }
