/*
 * Moves carried items from a bag into a machine's input places, keeps the indicators in step and
 * requests loading. A bag's entry starts a delayed request, while TakeItem works in steps through
 * a cursor that the caller keeps between calls. Places and indicators are paired by index, so both
 * lists need the same order.
 */
#include "game/warehouse/WarehouseWrapper.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "game/player/PlayerMediator.h"
#include "game/resources/ResourceItem.h"
#include "game/tutorial/TutorialManager.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Scripts::Warehouse {

namespace {
const Platform::ComponentRegistration<WarehouseWrapper> registration("WarehouseWrapper");

const int Show = Platform::Animator::StringToHash("show");
const int Pop = Platform::Animator::StringToHash("pop");
}  // namespace

void WarehouseWrapper::Describe(Platform::ComponentFields<WarehouseWrapper>& fields) {
  fields.Inject("_playerMediator", &WarehouseWrapper::_playerMediator)
      .Inject("_tutorialManager", &WarehouseWrapper::_tutorialManager)
      .Field("warehousePlaces", &WarehouseWrapper::warehousePlaces)
      .Field("warehouseViewAnimator", &WarehouseWrapper::warehouseViewAnimator)
      .Field("resourceMachine", &WarehouseWrapper::resourceMachine)
      .Field("warehouseViewItems", &WarehouseWrapper::warehouseViewItems);
}

void WarehouseWrapper::Awake() {
  if (resourceMachine) resourceMachine->SetWarehouseWrapper(this);
  // No indicators at all is accepted; three places with two indicators log an error, and
  // UpdateValues then leaves the third place unshown.
  if (!warehouseViewItems.empty() && warehouseViewItems.size() < warehousePlaces.size()) {
    Platform::Log::ComponentError(*this,
                                  std::to_string(warehousePlaces.size()) + " input places but only " +
                                      std::to_string(warehouseViewItems.size()) + " indicators",
                                  "give warehouseViewItems one entry per warehousePlaces entry in the scene");
  }
}

void WarehouseWrapper::Update() {
  // Without a player transform the panel keeps its last state.
  if (!warehouseViewAnimator || !_playerMediator || !_playerMediator->playerTransform) return;
  const float distance = glm::distance(_playerMediator->playerTransform->position(), transform().position());
  warehouseViewAnimator->SetBool(Show, distance <= SHOW_DISTANCE);
}

void WarehouseWrapper::UpdateValues(bool add) {
  const std::size_t shown = std::min(warehouseViewItems.size(), warehousePlaces.size());
  for (std::size_t j = 0; j < shown; ++j) {
    const WarehouseViewItem& view = warehouseViewItems[j];
    // An unset place counts as 0 and so shows as missing.
    const int n = warehousePlaces[j] ? warehousePlaces[j]->ItemInWarehouse() : 0;
    // Always "/1": each load pulls one unit per input, however many lie there.
    if (view.valueText) view.valueText->SetText(std::to_string(n) + "/1");
    // All icons in the shown range pop, not just the one whose place got the item.
    if (add && view.iconAnimator) view.iconAnimator->SetTrigger(Pop);
    if (view.checkItem) view.checkItem->SetActive(n >= 1);
    if (view.valueText) view.valueText->color = n >= 1 ? PRESENT_COLOR : MISSING_COLOR;
  }
}

void WarehouseWrapper::StartResourceMachine() {
  if (resourceMachine && !resourceMachine->IsWorking()) resourceMachine->LoadProduct();
}

// ---- Bags ----------------------------------------------------------------------

bool WarehouseWrapper::CarrierEntered(GAME::Warehouse::IItemCarrier& carrier) {
  carrier.RunOnCarrier(DelayResourceMachineStart(this));
  return true;
}

// Taking the reference by value gives the coroutine its own copy to hold across the wait.
Platform::Sequence WarehouseWrapper::DelayResourceMachineStart(Platform::Ref<WarehouseWrapper> warehouseWrapper) {
  co_await Platform::Wait{MACHINE_START_DELAY};
  // Tested only after the wait, because the hub may have gone in the meantime.
  if (warehouseWrapper) warehouseWrapper->StartResourceMachine();
}

bool WarehouseWrapper::TakeItem(GAME::Warehouse::IItemCarrier& carrier, std::size_t& cursor) {
  // An accepted item leaves cursor alone, so the next step tries the same place again. With two
  // places and one item, for the first: the item is taken, then cursor becomes 1 (true), then 2
  // (false).
  GAME::Warehouse::WarehousePlace* place = cursor < warehousePlaces.size() ? warehousePlaces[cursor].Get() : nullptr;
  Resources::ResourceItem* item = place ? carrier.GetResourceItem(place->resourceType) : nullptr;
  if (item && place->ReceiveFrom(carrier, *item)) {
    // Must follow ReceiveFrom, since the indicators read the count from the place.
    UpdateValues(true);
    if (_tutorialManager) _tutorialManager->NextStep(Tutorial::TutorialStepName::StartWorkTable, false);
    return true;
  }
  // An unset place, no matching item and a refused item all end here.
  ++cursor;
  return cursor < warehousePlaces.size();
}

}  // namespace GAME::Scripts::Warehouse
