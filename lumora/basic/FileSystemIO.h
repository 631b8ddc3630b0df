#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumora/basic/RecordSerializer.h"

namespace Platform {
class DataFiles;
}

namespace Lumora::Basic {

// Small record files in three folders below the application's data folder
// (the data folder of the running world): one array of records, or one
// record, per file. Saves replace a file atomically: a crash, a kill or a
// full disk during a save leaves the previous file whole.
class FileSystemIO {
 public:
  enum class SaveFolder {
    CreativeTracker = 0,  // Saves/CreativeTrackerFiles: input recordings
    Player = 1,           // Saves/Player
    General = 2,          // Saves/General: the treasure collection
  };

  // The folder below the data folder ("Saves/General"); empty text for a code
  // that is not a SaveFolder.
  static std::string FolderOf(SaveFolder folder);
  // The folder's full path: the data folder + "/Saves/…"; empty text for an
  // unknown code.
  static std::string GetBasePath(SaveFolder folder);

  // Writes the records as the whole file, creating the folders it needs.
  // Returns true; a failure (unknown folder, a name that is not a plain file
  // name, an unwritable folder, a full disk) throws and leaves the old file.
  template <SerializableRecord T>
  static bool Save(const std::vector<T>& obj, SaveFolder folder, const std::string& filename) {
    Write(folder, filename, RecordSerializer::SerializeArray(obj));
    return true;
  }
  // The same with records encoded as they came (see RecordArrayBuilder).
  template <SerializableRecord T>
  static bool Save(const RecordArrayBuilder<T>& obj, SaveFolder folder, const std::string& filename) {
    Write(folder, filename, obj.Bytes());
    return true;
  }
  template <SerializableRecord T>
  static bool SaveSingle(const T& obj, SaveFolder folder, const std::string& filename) {
    Write(folder, filename, RecordSerializer::SerializeSingle(obj));
    return true;
  }

  // The records of the file; nothing when it is missing (no folder is
  // created) or holds other records (silently). An unreadable file gives
  // nothing too, and one log line that names it and why; a damaged one is
  // moved aside first, as "<file>.damaged-<date>-<time>", so that the next
  // save cannot overwrite what may still be rescued, and the line names both.
  template <SerializableRecord T>
  static std::optional<std::vector<T>> Load(SaveFolder folder, const std::string& filename) {
    try {
      const auto bytes = Read(folder, filename);
      if (!bytes) return std::nullopt;
      return RecordSerializer::DeserializeArray<T>(*bytes);
    } catch (const RecordFormatError& error) {
      KeepDamaged(folder, filename, error.what());
      return std::nullopt;
    } catch (const std::exception& error) {
      ReportUnreadable(folder, filename, error.what());
      return std::nullopt;
    }
  }
  // The record of a single-record file; a default record when the file is
  // missing; nothing when it holds something else. Failures throw.
  template <SerializableRecord T>
  static std::optional<T> LoadSingle(SaveFolder folder, const std::string& filename) {
    const auto bytes = Read(folder, filename);
    if (!bytes) return T{};
    return RecordSerializer::DeserializeSingle<T>(*bytes);
  }

  // Removes the file; a missing file is not an error.
  static void Delete(SaveFolder folder, const std::string& filename);

 private:
  static const Platform::DataFiles& Files();
  // The relative folder; throws std::invalid_argument for an unknown code.
  static std::string CheckedFolder(SaveFolder folder);
  static void Write(SaveFolder folder, const std::string& filename, const std::vector<std::uint8_t>& bytes);
  static std::optional<std::vector<std::uint8_t>> Read(SaveFolder folder, const std::string& filename);
  static void ReportUnreadable(SaveFolder folder, const std::string& filename, std::string_view what);
  static void KeepDamaged(SaveFolder folder, const std::string& filename, std::string_view what);
};

}  // namespace Lumora::Basic
