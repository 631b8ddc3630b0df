#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game binary of this build with the arguments (shell-quoted) and
// returns its exit status; its output goes to the file named by output.
inline int RunLoafline(const std::vector<std::string>& arguments, const std::filesystem::path& output) {
  std::string command = std::string("'") + LOAFLINE_BINARY + "'";
  for (const std::string& argument : arguments) command += " '" + argument + "'";
  command += " > '" + output.string() + "' 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline nlohmann::json ReadJsonFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return nlohmann::json::parse(in);
}

inline std::string SourcePath(const std::string& relative) { return std::string(LOAFLINE_SOURCE_DIR) + "/" + relative; }
