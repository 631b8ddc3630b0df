/*
 * Tracks which chairs of a table are taken and how much trash lies on it. UseTable takes a chair,
 * ClientClearedTable frees it and turns the payment into trash, and a bag entering the trigger
 * carries the trash away. _seatsCounter and _trashCounter decide availability, while
 * _seatPlaceStatus and _trashItems hold the single chairs and items, so a change to one side needs
 * its match on the other. Clearing and pickup call ClientAction last, when the table's new state
 * is complete.
 */
#include "game/tables/Table.h"

#include <cmath>
#include <string>

#include "game/ai/AIHelper.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/player/PlayerBag.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Tables {

namespace {
const Platform::ComponentRegistration<Table> registration("Table");

constexpr std::int32_t FREE = 0;
constexpr std::int32_t TAKEN = 1;
}  // namespace

void Table::Describe(Platform::ComponentFields<Table>& fields) {
  fields.Inject("_tutorialManager", &Table::_tutorialManager)
      .Inject("_receptionCustomerLine", &Table::_receptionCustomerLine)
      .Field("tablePoint", &Table::tablePoint)
      .Field("tableDirtyPrefab", &Table::tableDirtyPrefab)
      .Field("chairsTransform", &Table::chairsTransform);
}

void Table::Start() { SizeSeats(); }

void Table::SizeSeats() {
  // Acts only on a size mismatch, so a seat taken before Start ran keeps its state.
  if (_seatPlaceStatus.size() != chairsTransform.size()) _seatPlaceStatus.assign(chairsTransform.size(), FREE);
}

bool Table::IsAvailable() const {
  return _seatsCounter < static_cast<std::int32_t>(chairsTransform.size()) && _trashCounter <= 0;
}

TableSeat Table::UseTable() {
  SizeSeats();
  for (std::size_t i = 0; i < _seatPlaceStatus.size(); ++i) {
    if (_seatPlaceStatus[i] != FREE) continue;
    _seatPlaceStatus[i] = TAKEN;
    ++_seatsCounter;
    return {static_cast<std::int32_t>(i), chairsTransform[i].Get()};
  }
  // Callers have to test chair, not chairID, for failure: 0 is also the index of the first seat.
  return {};
}

void Table::ClientClearedTable(std::int32_t chairID, std::int32_t moneyValue) {
  --_seatsCounter;
  // A payment of 12 gives 2.4 and so 3 items, 10 gives exactly 2, and 0 adds no trash.
  const auto trash = static_cast<std::int32_t>(std::ceil(static_cast<float>(moneyValue) / COINS_PER_TRASH));
  _trashCounter += trash;
  MakeTableDirty(trash);
  if (chairID >= 0 && static_cast<std::size_t>(chairID) < _seatPlaceStatus.size()) {
    _seatPlaceStatus[static_cast<std::size_t>(chairID)] = FREE;
  }
  if (_receptionCustomerLine) _receptionCustomerLine->ClientAction();
}

// Creates the objects only; raising _trashCounter is left to the caller.
void Table::MakeTableDirty(std::int32_t value) {
  if (value > 0 && !tableDirtyPrefab) {
    Platform::Log::ComponentError(*this, "No trash shown", "set tableDirtyPrefab in the scene");
    return;
  }
  const Platform::Vector3 at = tablePoint ? tablePoint->position() : transform().position();
  for (std::int32_t i = 0; i < value; ++i) {
    Platform::GameObject& clone = GetWorld().Instantiate(*tableDirtyPrefab, at, Platform::Math::Identity);
    auto* item = clone.GetComponent<Resources::ResourceItem>();
    if (!item) {
      Platform::Log::ComponentError(*this,
                                    "Template \"" + tableDirtyPrefab->file().string() + "\" has no ResourceItem on its root",
                                    "add a ResourceItem to its root object");
      GetWorld().Destroy(clone);
      // The remaining copies would come from the same template and fail the same way.
      return;
    }
    _trashItems.emplace_back(item);
  }
}

void Table::OnTriggerEnter(Platform::Collider& other) {
  auto* bag = other.gameObject().GetComponent<Player::PlayerBag>();
  if (!bag) return;
  if (bag->aIHelper && bag->aIHelper->aiType == Basic::AIType::Cooker) return;  // cooks leave the trash
  // Whatever the bag's fill level: trash is never refused.
  bool tookTrash = false;
  for (const auto& item : _trashItems) {
    // A Ref whose item no longer exists is skipped and does not count as trash taken for the
    // tutorial.
    if (!item) continue;
    item->RecordHandOver(gameObject(), bag->gameObject());
    bag->AddResourceItem(*item);
    tookTrash = true;
  }
  if (tookTrash && _tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::ToTrash, false);
  // Reset to 0 whatever the list held, so the table opens again even if some items were already
  // gone.
  _trashCounter = 0;
  _trashItems.clear();
  if (_receptionCustomerLine) _receptionCustomerLine->ClientAction();
}

}  // namespace GAME::Tables
