#pragma once

#include <stdexcept>
#include <utility>

#include "lumora/entity/EntityRepository.h"
#include "lumora/entity/IEntity.h"
#include "platform/core/World.h"
#include "platform/services/UniqueIds.h"

namespace Lumora::Entity {

// An entity made from a static definition, whose mutable state lives in a
// record of a repository. A concrete entity copies its state into the record
// in UpdateSaveData (including definitionId).
template <class TDefinition, EntityRecord TSave>
class EntityBase : public IEntity {
 public:
  // A new entity: a fresh record with a new unique id (32 lowercase hex digits).
  EntityBase(EntityRepository<TSave>& repository, TDefinition definition)
      : _repository(&repository), _definition(std::move(definition)) {
    const Platform::World* world = Platform::World::Current();
    if (!world) throw std::logic_error("a new entity needs a running world for its unique id");
    _saveData.uid = world->GetUniqueIds().NewId();
  }
  // An entity restored from its record.
  EntityBase(EntityRepository<TSave>& repository, TDefinition definition, TSave saveData)
      : _saveData(std::move(saveData)), _repository(&repository), _definition(std::move(definition)) {}

  const TDefinition& Definition() const { return _definition; }
  const std::string& Uid() const { return _saveData.uid; }

  // Stores the current state and marks the repository changed.
  void Save() override {
    UpdateSaveData(_saveData);
    _repository->SetItemData(_saveData, true);
  }
  // Stores the current state without marking the repository changed.
  void SaveWithoutCommitting() {
    UpdateSaveData(_saveData);
    _repository->SetItemData(_saveData, false);
  }
  void Delete() { _repository->DeleteItem(_saveData, true); }

 protected:
  virtual void UpdateSaveData(TSave& saveData) = 0;

  TSave _saveData;

 private:
  EntityRepository<TSave>* _repository;
  TDefinition _definition;
};

}  // namespace Lumora::Entity
