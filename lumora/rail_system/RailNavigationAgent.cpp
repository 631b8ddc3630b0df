/*
 * Drives a vehicle over a network of rails to a destination and holds it while something is in the
 * way. SetDestination gets the route from the grid, DecideNextRail chooses a rail and SwitchToRail
 * puts the vehicle on it. Both are then handed to the mover as callbacks, which repeats the cycle
 * rail by rail until the end node. SwitchToRail acts on the latest decision, so a decision has to
 * precede each switch. Independently, Update looks for obstacles and starts a waiting sequence,
 * with _inJam marking that it is running. Awake must have run before a trip is set.
 */
#include "lumora/rail_system/RailNavigationAgent.h"

#include <algorithm>
#include <stdexcept>

#include "lumora/rail_system/Rail.h"
#include "lumora/rail_system/RailNavigationGrid.h"
#include "lumora/rail_system/RailPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailNavigationAgent> registration("RailNavigationAgent");

constexpr float kOutgoingRadiusShare = 0.75f;  // of obstacleDetectRadius, for rails leaving the junction
constexpr float kJamPollSeconds = 1.0f;

const char* StateOf(const RailNavigationAgent& vehicle) {
  if (!vehicle.CurrentRail()) return "idle";
  // Tested ahead of the jam: the current rail is not cleared on arrival, so a vehicle at its goal
  // still has one.
  if (vehicle.HasArrived()) return "arrived";
  return vehicle.InJam() ? "jam" : "driving";
}

// Every vehicle: its rail, where it is on it and what it is doing, for --dump-state.
const Platform::StateReportRegistration report("railVehicles", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json vehicles = nlohmann::json::array();
  for (const RailNavigationAgent* vehicle : world.FindObjectsOfType<RailNavigationAgent>()) {
    const Rail* rail = vehicle->CurrentRail();
    const Vector3 position = vehicle->transform().position();
    vehicles.push_back({{"name", vehicle->gameObject().name()},
                        {"rail", rail ? nlohmann::json(rail->gameObject().name()) : nlohmann::json(nullptr)},
                        {"t", vehicle->GetCurrentT()},
                        {"distance", rail ? vehicle->GetCurrentT() * rail->CurveLength() : 0.0f},
                        {"speed", vehicle->GetCurrentSpeed()},
                        {"state", StateOf(*vehicle)},
                        {"position", {position.x, position.y, position.z}}});
  }
  state["railVehicles"] = std::move(vehicles);
});
}  // namespace

void RailNavigationAgent::Describe(Platform::ComponentFields<RailNavigationAgent>& fields) {
  fields.Field("obstacleDetectRadius", &RailNavigationAgent::obstacleDetectRadius)
      .Field("nodeApproachDistance", &RailNavigationAgent::nodeApproachDistance)
      .Field("obstacleDetectAngle", &RailNavigationAgent::obstacleDetectAngle);
}

void RailNavigationAgent::Awake() {
  _navigationGrid = GetNavigationGrid();
  RailPointController* mover = GetComponent<RailPointController>();
  // A mover already on the object is used as it is; one is added only when there is none.
  if (!mover) mover = &gameObject().AddComponent<RailPointController>();
  _railPointController = mover;
}

// The grid is checked on use rather than in Awake, so a vehicle without one fails with its name in
// the message when a trip is set.
RailNavigationGrid& RailNavigationAgent::Grid() const {
  RailNavigationGrid* grid = _navigationGrid.Get();
  if (!grid) throw std::logic_error("rail vehicle '" + gameObject().name() + "' has no navigation grid");
  return *grid;
}

// Replaces the running trip, including its callback. If DecideNextRail finds that the trip ends
// where it starts, SwitchToRail calls the new callback before this method returns.
void RailNavigationAgent::SetDestination(Vector3 destination, bool brakeOnEnd, RailNavigationCallback callback) {
  RailNavigationGrid& grid = Grid();
  _endOfTrack = false;
  _brakeOnEnd = brakeOnEnd;
  _callback = std::move(callback);
  _startNode = grid.GetNearestRailNode(transform().position());
  _endNode = grid.GetNearestRailNode(destination);
  _routeRails = grid.GetRoute(_startNode.get(), _endNode.get());
  DecideNextRail();
  SwitchToRail();
}

void RailNavigationAgent::SetMaxSpeed(float maxSpeed) { _railPointController->SetSpeed(maxSpeed); }

void RailNavigationAgent::SetSpeedNoise(float value) { _railPointController->SetSpeedNoise(value); }

float RailNavigationAgent::GetCurrentT() const {
  const RailPointController* mover = _railPointController.Get();
  return mover ? mover->CurrentT() : 0.0f;
}

float RailNavigationAgent::GetCurrentSpeed() const {
  const RailPointController* mover = _railPointController.Get();
  return mover ? mover->CurrentSpeed() : 0.0f;
}

bool RailNavigationAgent::HasArrived() const {
  const RailPointController* mover = _railPointController.Get();
  // _endOfTrack is set when the decision falls, which can be while the last rail is still being
  // driven. Only the mover's RailCompleted tells that the vehicle has got there.
  return _endOfTrack && !_nextRail && mover && mover->RailCompleted();
}

// ---- Driving -----------------------------------------------------------------

void RailNavigationAgent::DecideNextRail() {
  RailNavigationGrid& grid = Grid();
  // Taken at the mover's probe position, not at the vehicle's own, so the decision concerns the
  // junction the probe is at.
  _currentNode = grid.GetNearestRailNode(_railPointController->ProbePosition());
  Rail* next = nullptr;
  bool endOfTrack = false;
  if (grid.TryToGetNextRail(_currentNode.get(), _endNode.get(), _routeRails, next, endOfTrack)) {
    _nextRail = next;
    _nextNode = grid.GetNodeAtEndOfRail(*next);
    _railPointController->AssignNextRail(next);
    return;
  }
  // With no next rail, SwitchToRail takes its other branch and reports the arrival.
  _nextNode = nullptr;
  _nextRail = nullptr;
  // A false answer has two meanings: endOfTrack marks the regular end of the trip, otherwise no
  // rail leads on.
  if (!endOfTrack) throw std::runtime_error("no route");
  _endOfTrack = true;
}

void RailNavigationAgent::SwitchToRail() {
  if (Rail* next = _nextRail.Get()) {
    RailNavigationGrid& grid = Grid();
    // Registered on the new rail before leaving the old one: between two rails the vehicle is
    // briefly on both lists rather than on neither.
    grid.RegisterOnRail(next, this);
    if (const Rail* current = _currentRail.Get()) grid.UnregisterFromRail(current, this);
    // Kept for OnDestroy, which unregisters from each entry. A rail driven twice is listed twice.
    _railHistory.push_back(next);
    StartMovementOnRail(*next);
  } else if (_endOfTrack && _callback) {
    // A copy: the callback may start the next trip, which replaces it.
    const RailNavigationCallback arrived = _callback;
    arrived();
  }
}

void RailNavigationAgent::StartMovementOnRail(Rail& rail) {
  _currentRail = rail;
  RailPointController& mover = *_railPointController;
  mover.AssignRail(&rail);
  mover.SetProbeCallback([this] { DecideNextRail(); });
  mover.SetCallback([this] { SwitchToRail(); });
  // Braking is for a rail that leads into the end node, and only if the trip asked for it; on the
  // others the vehicle keeps its speed for the next rail.
  const bool lastRail = _brakeOnEnd && _endNode &&
                        std::any_of(_endNode->Inputs.begin(), _endNode->Inputs.end(),
                                    [&rail](const Platform::Ref<Rail>& input) { return input.Get() == &rail; });
  mover.SetBrakeOnEnd(lastRail);
  // The first rail of a trip starts from standstill, later ones at cruising speed.
  mover.GoToStart(_currentNode == _startNode);
}

// ---- Jams --------------------------------------------------------------------

bool RailNavigationAgent::ApproachingRailNode(const RailNode*& node) const {
  const Rail* current = _currentRail.Get();
  if (!current) return false;
  // Right after a switch _nextRail still names the rail being driven. Once the probe callback has
  // decided, it names the following rail, or nothing at the end of the trip.
  if (!_nextRail || _nextRail.Get() != current) {
    // Decided: the last decision was made at the junction this rail ends in.
    if (!_currentNode) throw std::runtime_error("Trying to get empty _currentNode");
    node = _currentNode.get();
    return true;
  }
  // The distance is turned into a share of the rail: 3 units on a 12-unit rail count as near from
  // t = 0.75 on. On a rail shorter than the distance the bound is negative, so the vehicle is near
  // the node from the start.
  if (GetCurrentT() > 1.0f - nodeApproachDistance / current->CurveLength()) {
    if (!_nextNode) throw std::runtime_error("Trying to get empty _nextNode");
    node = _nextNode.get();
    return true;
  }
  return false;
}

bool RailNavigationAgent::HaveObstacles() const {
  const Rail* current = _currentRail.Get();
  const RailPointController* mover = _railPointController.Get();
  if (!current || !mover) return false;
  const RailNavigationGrid& grid = Grid();
  const Vector3 probe = mover->ProbePosition();
  const float radius = obstacleDetectRadius;
  const float angle = obstacleDetectAngle;
  if (grid.IsObstacleOnRail(*current, *this, mover->CurrentT(), probe, radius, angle)) return true;
  const Rail* next = _nextRail.Get();
  // Until the next decision _nextRail equals the current rail; without the comparison the rail
  // being driven would be tested a second time, from its beginning.
  if (next && next != current && grid.IsObstacleOnRail(*next, *this, 0.0f, probe, radius, angle)) return true;
  const RailNode* node = nullptr;
  if (ApproachingRailNode(node)) {
    // Rails leaving the junction get a smaller radius: 3 units when obstacleDetectRadius is 4.
    return grid.IsObstacleNearNode(*node, *this, nodeApproachDistance, probe, radius, kOutgoingRadiusShare * radius,
                                   angle);
  }
  return false;
}

void RailNavigationAgent::Update() {
  // _inJam is tested first, so a waiting vehicle neither searches again here nor starts a second
  // sequence.
  if (_inJam || !HaveObstacles()) return;
  _inJam = true;
  _railPointController->Brake();
  StartSequence(WaitingInJam());
}

Platform::Sequence RailNavigationAgent::WaitingInJam() {
  // Update has just seen the obstacle. Stuck is reported only for a second
  // that ends still blocked, so a jam that clears within its first second
  // reports nothing but its end.
  for (;;) {
    // The way is looked at once a second. If it clears after 1.2 s, the check at 1 s still reports
    // the jam, and the brakes come off at 2 s.
    co_await Platform::Wait{kJamPollSeconds};
    if (!HaveObstacles()) break;
    OnStuckInJam.Invoke(true);
  }
  // Cleared before the event is raised, so listeners already see the vehicle out of the jam.
  _inJam = false;
  _railPointController->ReleaseBrakes();
  OnStuckInJam.Invoke(false);
}

void RailNavigationAgent::OnDisable() {
  // The wait that would clear the jam ends here; without this a vehicle
  // switched off in a jam would keep its brakes on for good.
  if (!_inJam) return;
  StopAllSequences();
  _inJam = false;
  // The mover is looked up again because it may already be gone when the object is being torn
  // down. OnStuckInJam is not raised on this path.
  if (RailPointController* mover = _railPointController.Get()) mover->ReleaseBrakes();
}

void RailNavigationAgent::OnDestroy() {
  RailNavigationGrid* grid = _navigationGrid.Get();
  if (!grid) return;
  // The history includes the current rail, since SwitchToRail adds each rail it enters. Without
  // this the grid could go on listing a vehicle that no longer exists.
  for (const Rail* rail : _railHistory) grid->UnregisterFromRail(rail, this);
}

}  // namespace Lumora::RailSystem
