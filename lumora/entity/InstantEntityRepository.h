#pragma once

#include "lumora/entity/EntityRepository.h"

namespace Lumora::Entity {

// Writes the file after every change (once the file has been read).
template <EntityRecord TSave>
class InstantEntityRepository : public EntityRepository<TSave> {
 public:
  using EntityRepository<TSave>::EntityRepository;

  void SetItemData(const TSave& saveData, bool invalidate) override {
    EntityRepository<TSave>::SetItemData(saveData, invalidate);
    this->SaveAll();
  }
  void DeleteItem(const TSave& saveData, bool invalidate) override {
    EntityRepository<TSave>::DeleteItem(saveData, invalidate);
    this->SaveAll();
  }
};

}  // namespace Lumora::Entity
