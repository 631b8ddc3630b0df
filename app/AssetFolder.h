#pragma once

#include <filesystem>
#include <string>

namespace App {

// The folder of the game's assets (scenes, templates, sounds). An installed
// game keeps them beside its binary: <prefix>/bin/loafline reads
// <prefix>/share/loafline, wherever the prefix is and whatever the working
// folder. A binary run from its build folder falls back to the folder
// compiled into it, the source tree's assets.
class AssetFolder {
 public:
  // The first of the candidates that holds a scenes folder; throws
  // std::runtime_error naming every folder looked in when none does.
  static std::filesystem::path Find();
  // The same search for a binary at executable, with compiledIn as the fallback.
  static std::filesystem::path Find(const std::filesystem::path& executable, const std::filesystem::path& compiledIn);
  // The installed folder relative to a binary: <binary's folder>/../share/loafline.
  static std::filesystem::path BesideBinary(const std::filesystem::path& executable);
  // A file of the scenes folder.
  static std::filesystem::path Scene(const std::string& file);
};

}  // namespace App
