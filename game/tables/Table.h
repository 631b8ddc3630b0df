#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/Template.h"

namespace GAME::Clients {
class ReceptionCustomerLine;
}
namespace GAME::Resources {
class ResourceItem;
}
namespace GAME::Tutorial {
class TutorialManager;
}

namespace GAME::Tables {

// A seat taken at a table: its index in seat order and its chair node.
struct TableSeat {
  std::int32_t chairID = 0;
  Platform::Transform* chair = nullptr;  // nullptr when no chair was free
};

// A table with a fixed set of chairs. Customers sit while a chair is free and
// the table is clean; a finished meal frees the chair and leaves one trash
// item per started 5 coins of the payment, which keeps new customers away
// until a character with a bag walks in and takes all of it.
// Nothing persists: seats and trash are empty after a restart.
class Table : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> tablePoint;  // where trash appears
  Platform::TemplatePtr tableDirtyPrefab;          // the trash item (a ResourceItem template)
  std::vector<Platform::Ref<Platform::Transform>> chairsTransform;  // in seat order; each with its own trigger

  // A chair free and no trash.
  bool IsAvailable() const;
  bool IsDirty() const { return _trashCounter > 0; }

  // Takes the first free chair in seat order; {0, nullptr} and no change
  // when all are taken.
  TableSeat UseTable();
  // A customer finished its meal: frees its chair, puts ⌈moneyValue / 5⌉
  // trash items on the table and runs the cashier queue's decision again.
  void ClientClearedTable(std::int32_t chairID, std::int32_t moneyValue);
  // Places value trash items at tablePoint.
  void MakeTableDirty(std::int32_t value);

  std::int32_t SeatsCounter() const { return _seatsCounter; }
  std::int32_t TrashCounter() const { return _trashCounter; }
  const std::vector<Platform::Ref<Resources::ResourceItem>>& TrashItems() const { return _trashItems; }

  void Start() override;
  void OnTriggerEnter(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<Table>& fields);

 private:
  static constexpr float COINS_PER_TRASH = 5.0f;  // a started 5 coins of payment leaves one trash item

  // Seat states exist from Start on; a table asked before is sized on demand.
  void SizeSeats();

  Platform::Ref<Tutorial::TutorialManager> _tutorialManager;              // injected
  Platform::Ref<Clients::ReceptionCustomerLine> _receptionCustomerLine;  // injected
  std::vector<Platform::Ref<Resources::ResourceItem>> _trashItems;
  std::vector<std::int32_t> _seatPlaceStatus;  // per chair: 0 free, 1 taken
  std::int32_t _seatsCounter = 0;
  std::int32_t _trashCounter = 0;
};

}  // namespace GAME::Tables
