#pragma once

namespace Lumora::Entity {

// Something whose state a repository keeps.
class IEntity {
 public:
  virtual ~IEntity() = default;
  // Copies the current state into the record and hands it to the repository.
  virtual void Save() = 0;
};

}  // namespace Lumora::Entity
