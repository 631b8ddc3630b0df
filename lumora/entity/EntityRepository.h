#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumora/basic/FileSystemIO.h"
#include "lumora/entity/EntitySaveData.h"

namespace Lumora::Entity {

template <class TSave>
concept EntityRecord = std::derived_from<TSave, EntitySaveData> && Basic::SerializableRecord<TSave>;

// All records of one kind, in memory by uid (in insertion order), written as
// one array file. This base writes only when asked (SaveAll); the instant and
// timed variants write after changes. A repository that has not read its
// file yet never writes it, so an unread file is never overwritten.
template <EntityRecord TSave>
class EntityRepository {
 public:
  EntityRepository(Basic::FileSystemIO::SaveFolder folder, std::string fileName)
      : _saveFolder(folder), _fileName(std::move(fileName)) {}
  virtual ~EntityRepository() = default;
  EntityRepository(const EntityRepository&) = delete;
  EntityRepository& operator=(const EntityRepository&) = delete;

  // No change since the last write.
  bool Saved() const { return _saved; }

  // A copy of every record, in insertion order; reads the file first if not yet done.
  std::vector<TSave> GetAllSavedItems() {
    Load();
    return _saves;
  }

  // Writes every record, when the file has been read.
  virtual void SaveAll() {
    if (!_loaded) return;
    Basic::FileSystemIO::Save(_saves, _saveFolder, _fileName);
    _saved = true;
  }
  // Adds the record, or replaces the one with its uid. Does not read the file.
  virtual void SetItemData(const TSave& saveData, bool invalidate) {
    if (const auto found = _indexByUid.find(saveData.uid); found != _indexByUid.end()) {
      _saves[found->second] = saveData;
    } else {
      _indexByUid.emplace(saveData.uid, _saves.size());
      _saves.push_back(saveData);
    }
    if (invalidate) _saved = false;
  }
  // Removes the record with that uid, if there is one.
  virtual void DeleteItem(const TSave& saveData, bool invalidate) {
    if (const auto found = _indexByUid.find(saveData.uid); found != _indexByUid.end()) {
      _saves.erase(_saves.begin() + static_cast<std::ptrdiff_t>(found->second));
      _indexByUid.clear();
      for (std::size_t i = 0; i < _saves.size(); ++i) _indexByUid.emplace(_saves[i].uid, i);
    }
    if (invalidate) _saved = false;
  }

 protected:
  // Reads the file once: a missing or unreadable one counts as empty. A uid
  // that the file holds twice, or that was set before this first read,
  // stops the read with an error.
  void Load() {
    if (_loaded) return;
    if (const auto records = Basic::FileSystemIO::Load<TSave>(_saveFolder, _fileName)) {
      for (const TSave& record : *records) {
        if (_indexByUid.contains(record.uid)) {
          throw std::runtime_error(Basic::FileSystemIO::GetBasePath(_saveFolder) + "/" + _fileName + ": uid \"" +
                                   record.uid + "\" is there twice");
        }
        _indexByUid.emplace(record.uid, _saves.size());
        _saves.push_back(record);
      }
    }
    _loaded = true;
    _saved = true;
  }

 private:
  std::vector<TSave> _saves;                             // in insertion order
  std::unordered_map<std::string, std::size_t> _indexByUid;  // uid -> index in _saves
  Basic::FileSystemIO::SaveFolder _saveFolder;
  std::string _fileName;
  bool _loaded = false;
  bool _saved = true;
};

}  // namespace Lumora::Entity
