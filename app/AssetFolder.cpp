/*
 * Locates the asset tree by probing for a scenes subfolder, first in the installed layout and then
 * in the compiled-in folder. Scene goes through both forms of Find on each call, and no result is
 * kept between calls.
 */
#include "app/AssetFolder.h"

#include <stdexcept>
#include <system_error>

namespace App {

namespace {

bool HoldsScenes(const std::filesystem::path& folder) {
  // With the error_code form, a missing or unreadable path counts as false instead of throwing, so
  // Find can try its next candidate.
  std::error_code error;
  return std::filesystem::is_directory(folder / "scenes", error);
}

}  // namespace

std::filesystem::path AssetFolder::BesideBinary(const std::filesystem::path& executable) {
  // Works on the text alone: /usr/bin/loafline becomes /usr/share/loafline.
  return (executable.parent_path() / ".." / "share" / "loafline").lexically_normal();
}

std::filesystem::path AssetFolder::Find(const std::filesystem::path& executable, const std::filesystem::path& compiledIn) {
  std::string lookedIn;
  if (!executable.empty()) {
    const std::filesystem::path installed = BesideBinary(executable);
    if (HoldsScenes(installed)) return installed;
    lookedIn = installed.string() + " nor in ";
  }
  if (HoldsScenes(compiledIn)) return compiledIn;
  throw std::runtime_error("the game's assets are missing: no scenes folder in " + lookedIn + compiledIn.string() +
                           " (reinstall the game, or give --scene FILE)");
}

std::filesystem::path AssetFolder::Find() {
  // The binary itself, not argv[0]: a symbolic link or a PATH lookup still
  // leads to the installed tree.
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // An empty path makes the other Find skip the installed candidate.
  return Find(error ? std::filesystem::path() : executable, LOAFLINE_ASSETS_DIR);
}

std::filesystem::path AssetFolder::Scene(const std::string& file) { return Find() / "scenes" / file; }

}  // namespace App
