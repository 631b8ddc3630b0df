#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Math.h"

namespace Platform {
class NavMeshAgent;
class TextLabel;
}  // namespace Platform
namespace GAME::Reception {
class ReceptionManager;
}
namespace GAME::Services {
class ServiceObject;
}
namespace GAME::Tables {
class Table;
}

namespace GAME::Clients {

class CanvasWorldManager;
class CustomerAnimator;
class CustomerProgressView;
class ReceptionCustomerLine;

// Where a customer is in its visit; read from its flags and links, never
// stored (for the state dump and tests).
enum class CustomerPhase {
  Queuing,              // behind the head of a product line
  AtCounter,            // the head of its line, being served
  WaitingForCashierQueue,  // holds all its food; the cashier queue is full
  InCashierQueue,
  WaitingForTable,      // served by the cashier, no free table yet
  WalkingOut,           // left without a table, with its food
  WalkingToChair,
  Seated,               // sat down, before eating
  Eating,
  Leaving,              // meal over: waits, then walks out
};
std::string_view NameOf(CustomerPhase phase);

// A walking character created by a product line. It queues at a serving
// counter, receives one or two items, joins the cashier queue, is served,
// pays into the cashier's coin pile and either walks out with its food or
// sits at a table, eats item by item and leaves trash. A volume tagged
// "deleteClient" on the way out removes it.
class Customer : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> bagPoint;  // holder in front; received items are parented here
  bool isClientReady = false;               // served by the cashier, waiting for the table decision
  bool isClientReadyToReceiveFood = false;  // holds all it wants; the counter gives it nothing more
  Platform::Ref<CustomerAnimator> customerAnimator;  // its own, found at Init
  Platform::Ref<Platform::TextLabel> wantLabel;  // bubble with the wanted item and count; may be absent

  // Right after cloning: the eating timer, its agent and animator, its exit.
  void Init(Platform::Transform* endPoint);
  // One item handed over by the counter (already parented to bagPoint).
  // Returns true while the customer wants more.
  bool SetFood(std::int32_t maxFood, Platform::Transform& item, Basic::ResourceList foodType);
  // Joins the cashier queue once it holds all its food and the queue has
  // room, and releases its counter; otherwise does nothing.
  void CheckReadinessGoToReception();
  // Called by the cashier on the head of its queue: the table decision runs.
  void ReadyGoToTable();
  // Walks out with its food and pays.
  void WithoutTable();
  // Takes a seat at the table, walks to the chair and pays. A baguette
  // customer never sits and ignores the call.
  void SetTable(Tables::Table& table);

  void SetParentServiceObject(Services::ServiceObject* serviceObject);
  Platform::Transform* GetClientBagPoint() const { return bagPoint.Get(); }
  // Sends the customer walking to target.
  void SetTarget(Platform::Vector3 target);
  // Where the counter-th received item rests on the holder.
  static Platform::Vector3 CalculateItemPosition(std::int32_t counter);

  // ---- Read-only state ----
  CustomerPhase Phase() const;
  Basic::ResourceList ResourceKind() const { return _resourceList; }
  std::int32_t MaxFood() const { return _maxFood; }
  std::int32_t FoodToEat() const { return _foodToEatCounter; }
  // Wanted items × price per item.
  std::int32_t Payment() const { return _maxFood * _foodPrice; }
  const std::vector<Platform::Ref<Platform::Transform>>& Items() const { return _itemsTransform; }
  Tables::Table* SeatTable() const { return _table.Get(); }
  Services::ServiceObject* ParentServiceObject() const { return _parentServiceObject.Get(); }
  CustomerProgressView* ProgressView() const { return _customerProgressView.Get(); }

  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;
  void OnTriggerEnter(Platform::Collider& other) override;

  static void Describe(Platform::ComponentFields<Customer>& fields);

 private:
  static constexpr float ITEM_SPACING = 0.2f;     // [units] between two held items
  static constexpr float SIT_DOWN_DELAY = 3.5f;   // [s] seated before eating starts
  static constexpr float LEAVE_DELAY = 2.0f;      // [s] after the meal before walking off
  static constexpr float PROGRESS_HEIGHT = 2.3f;  // [units] eating display above the seated customer

  void Pay();
  void TakeSeat();
  void EatStep();
  void ShowWant();
  Platform::Sequence EatingDelay();
  Platform::Sequence LeavingDelay();

  Platform::Ref<Reception::ReceptionManager> _receptionManager;         // injected
  Platform::Ref<ReceptionCustomerLine> _receptionCustomerLine;          // injected
  Platform::Ref<CanvasWorldManager> _canvasWorldManager;                // injected; may be absent
  std::vector<Platform::Ref<Platform::Transform>> _itemsTransform;      // held items, in the order received
  Platform::Ref<Tables::Table> _table;
  Platform::Ref<Platform::NavMeshAgent> _agent;  // its own, found at Init
  std::int32_t _foodToEatCounter = 0;  // received and not yet eaten
  std::int32_t _chairID = 0;
  float _timerEating = 0.0f;  // [s] countdown of the item being eaten
  Platform::Ref<Platform::Transform> _chair;
  Platform::Ref<Platform::Transform> _endPoint;
  bool _isStartEat = false;
  std::int32_t _maxFood = 0;    // items wanted, 1 or 2, chosen by the counter
  std::int32_t _foodPrice = 0;  // [coins] per item
  Platform::Ref<Services::ServiceObject> _parentServiceObject;  // the counter serving it
  Platform::Ref<CustomerProgressView> _customerProgressView;    // eating display while seated
  Basic::ResourceList _resourceList = Basic::ResourceList::FlourSack;  // kind of the food received
  bool _isDone = false;  // sat down on its chair
  Platform::Subscription _goToTableSubscription;
};

}  // namespace GAME::Clients
