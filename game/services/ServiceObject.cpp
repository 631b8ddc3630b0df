/*
 * Hands items from a storage place to the customer at the head of a line, at most one per timer
 * period. Once the start-up delay is over, Update takes a head whenever there is none, holds the
 * timer until that customer is near, and calls GiveFoodToClient each time the timer runs out. The
 * wanted count is passed along with each item through SetFood; the counter itself does not count
 * what it has given.
 */
#include "game/services/ServiceObject.h"

#include "game/clients/Customer.h"
#include "game/clients/CustomerLineManager.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/resources/ResourceItem.h"
#include "game/warehouse/WarehousePlace.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Services {

namespace {
const Platform::ComponentRegistration<ServiceObject> registration("ServiceObject");
}

void ServiceObject::Describe(Platform::ComponentFields<ServiceObject>& fields) {
  fields.Inject("_receptionCustomerLine", &ServiceObject::_receptionCustomerLine)
      .Field("warehousePlace", &ServiceObject::warehousePlace)
      .Field("timerPerFood", &ServiceObject::timerPerFood)
      .Field("customerLineManager", &ServiceObject::customerLineManager)
      .Required("set it to the id of the object holding the CustomerLineManager of the line this counter serves")
      .Check([](const ServiceObject& counter) -> std::optional<Platform::SceneProblem> {
        if (counter.timerPerFood >= 0.0f) return std::nullopt;
        return Platform::SceneProblem{"timerPerFood", "is negative: set 0 or more seconds between two handed items"};
      });
}

Basic::ResourceList ServiceObject::ProductKind() const {
  return warehousePlace ? warehousePlace->resourceType : Basic::ResourceList::FlourSack;
}

void ServiceObject::Start() {
  // Distances are measured from this recorded point, so a counter moved later still serves around
  // its old position.
  _currentWarehousePosition = transform().position();
  StartSequence(DelayedStart());
}

Platform::Sequence ServiceObject::DelayedStart() {
  co_await Platform::Wait{START_DELAY};
  _isStarted = true;
  UpdateCurrentClient();
}

void ServiceObject::UpdateCurrentClient() {
  _currentCustomer = customerLineManager ? customerLineManager->GetCurrentClient() : nullptr;
  if (!_currentCustomer) return;
  _maxFoodForClient = GetWorld().GetRandom().Range(1, 3);
  _currentClientTransform = _currentCustomer->transform();
  _currentCustomer->SetParentServiceObject(this);
}

void ServiceObject::RemoveClientFromList() {
  // _currentCustomer keeps pointing at the removed customer until UpdateCurrentClient runs, so
  // that call has to come after this one.
  if (customerLineManager && _currentCustomer) customerLineManager->RemoveClientFromList(*_currentCustomer);
}

void ServiceObject::Update() {
  // A head that arrives after the line was empty is taken at once, not only
  // at start-up and at hand-offs.
  if (_isStarted && !_currentCustomer) UpdateCurrentClient();

  if (_currentClientTransform &&
      glm::distance(_currentClientTransform->position(), _currentWarehousePosition) > SERVE_DISTANCE) {
    return;  // the timer waits while the customer walks up
  }
  // Time is added only while below the limit: with timerPerFood 1 and frames of 0.25 s, four
  // frames fill the timer and the fifth makes the attempt.
  if (_tempTimerPerFood >= timerPerFood) {
    GiveFoodToClient();
    // Reset even when nothing was handed over, so a refused attempt is repeated only after another
    // full period.
    _tempTimerPerFood = 0.0f;
  } else {
    _tempTimerPerFood += GetWorld().GetTime().deltaTime();
  }
}

void ServiceObject::GiveFoodToClient() {
  // The refusals come before TryGetResource, so no item is requested for a customer that cannot
  // take it now.
  if ((_receptionCustomerLine && _receptionCustomerLine->isBusy()) || !_currentCustomer) return;
  if (_currentCustomer->isClientReadyToReceiveFood) return;
  Platform::Transform* holder = _currentCustomer->GetClientBagPoint();
  if (!holder || !warehousePlace) return;
  Platform::Transform* item = nullptr;
  if (!warehousePlace->TryGetResource(*holder, item)) return;
  const auto* resource = item->gameObject().GetComponent<Resources::ResourceItem>();
  if (resource) resource->RecordHandOver(warehousePlace->gameObject(), _currentCustomer->gameObject());
  // An item without a ResourceItem is still given, under the place's kind, but its hand-over is
  // not recorded.
  _currentCustomer->SetFood(_maxFoodForClient, *item, resource ? resource->resourceType : warehousePlace->resourceType);
}

}  // namespace GAME::Services
