/*
 * Takes a customer from the counter to the cashier, to a table and out, driven by calls and
 * triggers from outside. SetFood stacks items until the order is full, and
 * CheckReadinessGoToReception then moves the customer to the cashier line. SetTable or
 * WithoutTable sends it on and pays. Reaching its own chair starts the meal, which Update advances
 * item by item, and LeavingDelay sends it to the end point. No phase is stored: Phase() derives it
 * from the flags, references and counters these steps leave behind, so changing when one is set or
 * cleared also changes the reported phase.
 */
#include "game/clients/Customer.h"

#include <optional>
#include <string>

#include "game/basic/GameBalance.h"
#include "game/clients/CanvasWorldManager.h"
#include "game/clients/CustomerAnimator.h"
#include "game/clients/CustomerProgressView.h"
#include "game/clients/ReceptionCustomerLine.h"
#include "game/reception/ReceptionManager.h"
#include "game/resources/ResourceItem.h"
#include "game/services/ServiceObject.h"
#include "game/tables/Table.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Clients {

namespace {
const Platform::ComponentRegistration<Customer> registration("Customer");

const std::string DELETE_CLIENT_TAG = "deleteClient";

// The price of one item of the kind; nothing for kinds customers do not buy.
std::optional<std::int32_t> PriceOf(Basic::ResourceList kind) {
  using Basic::GameBalance;
  using Basic::ResourceList;
  switch (kind) {
    case ResourceList::Baguette: return GameBalance::Baguette;
    case ResourceList::Bun: return GameBalance::Bun;
    case ResourceList::Coffee: return GameBalance::Coffee;
    case ResourceList::Croissant: return GameBalance::Croissant;
    case ResourceList::Eclair: return GameBalance::Eclair;
    case ResourceList::Cake: return GameBalance::Cake;
    // SetFood then keeps the price it had.
    default: return std::nullopt;
  }
}

// Every customer with its phase, what it wants, what it holds and what it
// pays, for --dump-state.
const Platform::StateReportRegistration report("customers", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json customers = nlohmann::json::array();
  for (const Customer* customer : world.FindObjectsOfType<Customer>()) {
    nlohmann::json wants = nullptr;
    // While a counter is set, it tells what is wanted, even before the first item arrives. After
    // that the order remembered by SetFood is used, and with neither the entry stays null.
    if (const Services::ServiceObject* counter = customer->ParentServiceObject()) {
      wants = {{"kind", Basic::NameOf(counter->ProductKind())}, {"count", counter->MaxFoodForClient()}};
    } else if (customer->MaxFood() > 0) {
      wants = {{"kind", Basic::NameOf(customer->ResourceKind())}, {"count", customer->MaxFood()}};
    }
    nlohmann::json held = nlohmann::json::array();
    for (const auto& item : customer->Items()) {
      const auto* resource = item ? item->gameObject().GetComponent<Resources::ResourceItem>() : nullptr;
      if (resource) held.push_back(Basic::NameOf(resource->resourceType));
    }
    customers.push_back({{"name", customer->gameObject().name()},
                         {"phase", NameOf(customer->Phase())},
                         {"wants", std::move(wants)},
                         {"held", std::move(held)},
                         {"payment", customer->Payment()}});
  }
  state["customers"] = std::move(customers);
});
}  // namespace

std::string_view NameOf(CustomerPhase phase) {
  switch (phase) {
    case CustomerPhase::Queuing: return "queuing";
    case CustomerPhase::AtCounter: return "atCounter";
    case CustomerPhase::WaitingForCashierQueue: return "waitingForCashierQueue";
    case CustomerPhase::InCashierQueue: return "inCashierQueue";
    case CustomerPhase::WaitingForTable: return "waitingForTable";
    case CustomerPhase::WalkingOut: return "walkingOut";
    case CustomerPhase::WalkingToChair: return "walkingToChair";
    case CustomerPhase::Seated: return "seated";
    case CustomerPhase::Eating: return "eating";
    case CustomerPhase::Leaving: return "leaving";
  }
  return "unknown";
}

void Customer::Describe(Platform::ComponentFields<Customer>& fields) {
  fields.Inject("_receptionManager", &Customer::_receptionManager)
      .Inject("_receptionCustomerLine", &Customer::_receptionCustomerLine)
      .Inject("_canvasWorldManager", &Customer::_canvasWorldManager)
      .Field("bagPoint", &Customer::bagPoint)
      .Field("wantLabel", &Customer::wantLabel);
}

// ---- Life cycle ------------------------------------------------------------------

void Customer::OnEnable() {
  // A customer with a full order stays at the counter while the line is busy; this event makes it
  // try again. The callback holds this, so OnDestroy drops the subscription.
  _goToTableSubscription = ReceptionCustomerLine::OnClientGoToTable.Subscribe([this] { CheckReadinessGoToReception(); });
}

void Customer::OnDestroy() { _goToTableSubscription.Reset(); }

void Customer::Init(Platform::Transform* endPoint) {
  _timerEating = Basic::GameBalance::CustomerTimerEating;
  // The agent has to be found before the animator is initialised with it, and SetTarget does
  // nothing until then.
  _agent = GetComponent<Platform::NavMeshAgent>();
  customerAnimator = GetComponent<CustomerAnimator>();
  if (customerAnimator) customerAnimator->Init(_agent.Get());
  _endPoint = endPoint;
  ShowWant();
}

void Customer::SetTarget(Platform::Vector3 target) {
  if (_agent) _agent->SetDestination(target);
}

Platform::Vector3 Customer::CalculateItemPosition(std::int32_t counter) {
  return {0.0f, ITEM_SPACING * static_cast<float>(counter), 0.0f};
}

// ---- At the counter ----------------------------------------------------------------

void Customer::SetParentServiceObject(Services::ServiceObject* serviceObject) {
  _parentServiceObject = serviceObject;
  ShowWant();
}

bool Customer::SetFood(std::int32_t maxFood, Platform::Transform& item, Basic::ResourceList foodType) {
  // Stored before the readiness check below, which compares the count with it.
  _maxFood = maxFood;
  _itemsTransform.emplace_back(item);
  // Uses the count before it is raised, so the first item lies at height 0 and the third at twice
  // ITEM_SPACING. The position is local to whatever parent the item has.
  item.SetLocalPosition(CalculateItemPosition(_foodToEatCounter));
  if (const auto* resource = item.gameObject().GetComponent<Resources::ResourceItem>()) {
    item.SetLocalEulerAngles(resource->customRotation);
  }
  ++_foodToEatCounter;
  CheckReadinessGoToReception();
  // For an order of 3, the third item makes this true and the method return false: no more is
  // wanted.
  isClientReadyToReceiveFood = _foodToEatCounter >= maxFood;
  if (const auto price = PriceOf(foodType)) _foodPrice = *price;
  _resourceList = foodType;
  if (customerAnimator) customerAnimator->CarryingAnimation(true);
  ShowWant();
  return _foodToEatCounter < maxFood;
}

void Customer::CheckReadinessGoToReception() {
  // Nothing changes while the line is busy, so the same check can simply run again later.
  if (!_receptionCustomerLine || _receptionCustomerLine->isBusy()) return;
  // A _maxFood of 0 means no item has come yet; without that test 0 of 0 would count as a full
  // order. A null counter means the customer has already moved on, which keeps a repeated call
  // from adding it to the line twice.
  if (_foodToEatCounter < _maxFood || _maxFood == 0 || !_parentServiceObject) return;
  Services::ServiceObject& counter = *_parentServiceObject;
  _receptionCustomerLine->AddClient(*this);
  counter.RemoveClientFromList();
  counter.UpdateCurrentClient();
  // From here the label is hidden, since ShowWant counts nothing as missing without a counter.
  _parentServiceObject = nullptr;
  ShowWant();
}

void Customer::ShowWant() {
  if (!wantLabel) return;
  const Services::ServiceObject* counter = _parentServiceObject.Get();
  // With 3 wanted and 1 in hand, 2 are missing and the label ends in x2. It is hidden at 0, so the
  // counter is known to be set wherever its kind is read.
  const std::int32_t missing = counter ? counter->MaxFoodForClient() - _foodToEatCounter : 0;
  if (missing > 0) wantLabel->SetText(Basic::NameOf(counter->ProductKind()) + " x" + std::to_string(missing));
  wantLabel->gameObject().SetActive(missing > 0);
}

// ---- At the cashier ----------------------------------------------------------------

void Customer::ReadyGoToTable() {
  // Raised before the line is told, so the flag is already up during ClientAction.
  isClientReady = true;
  if (_receptionCustomerLine) _receptionCustomerLine->ClientAction();
}

void Customer::WithoutTable() {
  if (_endPoint) SetTarget(_endPoint->position());
  isClientReady = false;
  Pay();
}

void Customer::SetTable(Tables::Table& table) {
  // Returns before a seat is taken: no payment is made and isClientReady stays as it was.
  if (_resourceList == Basic::ResourceList::Baguette) return;
  _table = table;
  const Tables::TableSeat seat = table.UseTable();
  // Kept until the meal ends, when the table is told which chair is free again.
  _chairID = seat.chairID;
  _chair = seat.chair;
  if (_chair) SetTarget(_chair->position());
  isClientReady = false;
  Pay();
}

void Customer::Pay() {
  if (_receptionManager) _receptionManager->ClientPays(Payment());
}

// ---- At the table ------------------------------------------------------------------

void Customer::OnTriggerEnter(Platform::Collider& other) {
  // Tested before the chair, and in whatever phase the customer is. Nothing may follow the
  // destruction, hence the return.
  if (other.gameObject().CompareTag(DELETE_CLIENT_TAG)) {
    GetWorld().GetEvents().Record("customerGone", {{"customer", gameObject().name()}});
    GetWorld().Destroy(gameObject());
    return;
  }
  // The customer can touch its chair again while getting up; this keeps it from sitting down a
  // second time.
  if (_isDone) return;
  // Compares with its own chair, so walking past others does not seat it. TakeSeat relies on
  // _chair being set.
  if (_chair && &other.transform() == _chair.Get()) TakeSeat();
}

void Customer::TakeSeat() {
  if (customerAnimator) customerAnimator->SitDownAtTable();
  // A stopped agent leaves its object where the game puts it.
  if (_agent) _agent->Stop();
  transform().SetPositionAndRotation(_chair->position(), _chair->rotation());
  StartSequence(EatingDelay());
  // Phase() reports Seated from now until EatingDelay raises _isStartEat.
  _isDone = true;
  if (_canvasWorldManager) {
    // Placed after the move onto the chair, so the view floats above the seat and not above the
    // point where the trigger fired.
    _customerProgressView = _canvasWorldManager->InitCustomerProgressView(
        transform().position() + Platform::Vector3{0.0f, PROGRESS_HEIGHT, 0.0f});
  }
}

Platform::Sequence Customer::EatingDelay() {
  co_await Platform::Wait{SIT_DOWN_DELAY};
  // The sequence does no eating itself; it lets Update begin.
  _isStartEat = true;
}

void Customer::Update() {
  if (_isStartEat) EatStep();
}

void Customer::EatStep() {
  // The timer runs down for one item at a time. The frame that brings it to 0 or below still
  // updates the view, and the item goes on the next frame.
  if (_timerEating > 0.0f) {
    _timerEating -= GetWorld().GetTime().deltaTime();
    if (_customerProgressView) _customerProgressView->UpdateView(_timerEating / Basic::GameBalance::CustomerTimerEating);
    return;
  }
  // One item eaten: the top one goes.
  --_foodToEatCounter;
  // The lowered count is the index of the top item: with 3 items it is now 2. The range check
  // covers a count that does not match the list.
  if (_foodToEatCounter >= 0 && static_cast<std::size_t>(_foodToEatCounter) < _itemsTransform.size()) {
    const auto top = _itemsTransform.begin() + _foodToEatCounter;
    if (*top) GetWorld().Destroy((*top)->gameObject());
    _itemsTransform.erase(top);
  }
  _timerEating = Basic::GameBalance::CustomerTimerEating;
  // The timer is already full again for the next item.
  if (_foodToEatCounter > 0) return;

  // Stops Update from eating on. With _isDone still set and the count at 0, Phase() now reports
  // Leaving.
  _isStartEat = false;
  if (customerAnimator) customerAnimator->StopEat();
  for (const auto& item : _itemsTransform) {
    if (item) GetWorld().Destroy(item->gameObject());
  }
  _itemsTransform.clear();
  // The table is told at once, before the customer has stood up and left.
  if (_table) _table->ClientClearedTable(_chairID, Payment());
  StartSequence(LeavingDelay());
}

Platform::Sequence Customer::LeavingDelay() {
  if (_customerProgressView) {
    GetWorld().Destroy(_customerProgressView->gameObject());
    // The view goes before the wait, so it does not hang over a customer who has finished.
    _customerProgressView = nullptr;
  }
  co_await Platform::Wait{LEAVE_DELAY};
  if (customerAnimator) customerAnimator->CarryingAnimation(false);
  // TakeSeat stopped the agent, so it has to run again before it is given the way out.
  if (_agent) _agent->Resume();
  if (_endPoint) SetTarget(_endPoint->position());
}

// ---- State -------------------------------------------------------------------------

CustomerPhase Customer::Phase() const {
  // The order matters because earlier marks stay set: _table is still there during the meal and
  // _isDone until the end, so the latest stage is tested first.
  if (_isStartEat) return CustomerPhase::Eating;
  if (_isDone) return _foodToEatCounter > 0 ? CustomerPhase::Seated : CustomerPhase::Leaving;
  if (_table) return CustomerPhase::WalkingToChair;
  if (isClientReady) return CustomerPhase::WaitingForTable;
  if (_parentServiceObject) {
    // A full order still at the counter means the cashier line had no room yet.
    return isClientReadyToReceiveFood ? CustomerPhase::WaitingForCashierQueue : CustomerPhase::AtCounter;
  }
  // No counter and no item so far: the customer has not been served.
  if (_maxFood == 0) return CustomerPhase::Queuing;
  if (_receptionCustomerLine && _receptionCustomerLine->Contains(*this)) return CustomerPhase::InCashierQueue;
  return CustomerPhase::WalkingOut;
}

}  // namespace GAME::Clients
