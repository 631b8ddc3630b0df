/*
 * Turns a save folder code and a file name into reads, writes and removals through the current
 * world's DataFiles. Write, Read and Delete pass the code through CheckedFolder, so an unknown one
 * throws before a file is touched. A failed Load ends in one of the two reporting functions:
 * KeepDamaged for records that cannot be decoded, ReportUnreadable for other exceptions and as the
 * fallback of KeepDamaged.
 */
#include "lumora/basic/FileSystemIO.h"

#include <filesystem>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/DataFiles.h"

namespace Lumora::Basic {

std::string FileSystemIO::FolderOf(SaveFolder folder) {
  switch (folder) {
    case SaveFolder::CreativeTracker: return "Saves/CreativeTrackerFiles";
    case SaveFolder::Player: return "Saves/Player";
    case SaveFolder::General: return "Saves/General";
  }
  // Reached only by a value outside the enumeration, such as a cast integer; CheckedFolder and
  // GetBasePath both test for this empty text.
  return {};
}

std::string FileSystemIO::GetBasePath(SaveFolder folder) {
  const std::string relative = FolderOf(folder);
  // The test comes first, so an unknown code gives empty text even without a world, where a known
  // one throws from Files().
  return relative.empty() ? std::string() : Files().FolderPath(relative).string();
}

const Platform::DataFiles& FileSystemIO::Files() {
  const Platform::World* world = Platform::World::Current();
  if (!world) throw std::logic_error("FileSystemIO needs a world: its files live in the world's data folder");
  return world->GetFiles();
}

std::string FileSystemIO::CheckedFolder(SaveFolder folder) {
  // An unknown code would address the file system's root; refuse it instead.
  std::string relative = FolderOf(folder);
  if (relative.empty()) throw std::invalid_argument("unknown save folder " + std::to_string(static_cast<int>(folder)));
  return relative;
}

void FileSystemIO::Write(SaveFolder folder, const std::string& filename, const std::vector<std::uint8_t>& bytes) {
  Files().WriteAtomically(CheckedFolder(folder), filename, bytes);
}

std::optional<std::vector<std::uint8_t>> FileSystemIO::Read(SaveFolder folder, const std::string& filename) {
  return Files().Read(CheckedFolder(folder), filename);
}

void FileSystemIO::Delete(SaveFolder folder, const std::string& filename) {
  Files().Remove(CheckedFolder(folder), filename);
}

void FileSystemIO::ReportUnreadable(SaveFolder folder, const std::string& filename, std::string_view what) {
  std::string file = filename;
  try {
    file = Files().FilePath(CheckedFolder(folder), filename).string();
  } catch (const std::exception&) {
    // Keep the bare name: the message itself says what is wrong with it.
  }
  Platform::Log::Warning(file + ": cannot load the records, keeping the defaults: " + std::string(what));
}

void FileSystemIO::KeepDamaged(SaveFolder folder, const std::string& filename, std::string_view what) {
  try {
    // Moving comes before logging: if the move throws, the warning that the file was kept is
    // skipped and the handler below reports instead.
    const std::filesystem::path aside = Files().MoveAside(CheckedFolder(folder), filename, "damaged");
    Platform::Log::Warning(Files().FilePath(CheckedFolder(folder), filename).string() + " is damaged (" +
                           std::string(what) + "): kept it as " + aside.string() + " and went on with the defaults");
  } catch (const std::exception& error) {
    ReportUnreadable(folder, filename, std::string(what) + "; it cannot be kept aside: " + error.what());
  }
}

}  // namespace Lumora::Basic
