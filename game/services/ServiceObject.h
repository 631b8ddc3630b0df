#pragma once

#include <cstdint>

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace GAME::Clients {
class Customer;
class CustomerLineManager;
class ReceptionCustomerLine;
}  // namespace GAME::Clients
namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Services {

// A serving counter: a storage place the player fills with one product and
// the product line whose head it serves. The head wants 1 or 2 items; while
// it stands within 2 units of the counter it gets one every timerPerFood
// seconds from the place, then moves on to the cashier queue and the next
// head becomes current. Nothing is handed out while the cashier queue is full.
class ServiceObject : public Platform::Component {
 public:
  Platform::Ref<Warehouse::WarehousePlace> warehousePlace;  // the items handed out; set in the scene
  float timerPerFood = 1.0f;  // [s] between two handed items
  Platform::Ref<Clients::CustomerLineManager> customerLineManager;  // the line served; set in the scene

  // Takes the head of the line as the current customer, draws how many items
  // it wants and links it to this counter; no current customer when empty.
  void UpdateCurrentClient();
  // Drops the current customer from the line (it leaves for the cashier).
  void RemoveClientFromList();
  // One hand-over attempt: the place's top item to the current customer.
  void GiveFoodToClient();

  Clients::Customer* CurrentCustomer() const { return _currentCustomer.Get(); }
  // Items the current customer wants: 1 or 2.
  std::int32_t MaxFoodForClient() const { return _maxFoodForClient; }
  // The kind the counter hands out (its place's kind).
  Basic::ResourceList ProductKind() const;

  void Start() override;
  void Update() override;

  static void Describe(Platform::ComponentFields<ServiceObject>& fields);

 private:
  static constexpr float START_DELAY = 3.0f;     // [s] before the first customer is taken
  static constexpr float SERVE_DISTANCE = 2.0f;  // [units] a customer farther away is not served

  Platform::Sequence DelayedStart();

  Platform::Ref<Clients::ReceptionCustomerLine> _receptionCustomerLine;  // injected
  Platform::Ref<Clients::Customer> _currentCustomer;
  std::int32_t _maxFoodForClient = 0;
  float _tempTimerPerFood = 0.0f;  // [s] since the last hand-over attempt
  Platform::Ref<Platform::Transform> _currentClientTransform;
  Platform::Vector3 _currentWarehousePosition{0.0f};  // recorded once before the first frame
  bool _isStarted = false;  // the start-up delay is over
};

}  // namespace GAME::Services
