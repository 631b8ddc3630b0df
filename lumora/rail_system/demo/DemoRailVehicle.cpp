/*
 * Keeps a demo vehicle travelling between junctions and counts its trips and waiting time. An
 * arrival only raises _tripDue; Update sees it, picks the next destination and then lets the base
 * class move the vehicle. Jam reports arrive through a subscription made in Start and feed the
 * counters and the label, while the state report sums the counters over the vehicles in the world.
 */
#include "lumora/rail_system/demo/DemoRailVehicle.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem::Demo {

namespace {
const Platform::ComponentRegistration<DemoRailVehicle, RailNavigationAgent> registration("DemoRailVehicle");

// Totals of the demo's traffic, for --dump-state.
const Platform::StateReportRegistration report("railDemo", [](const Platform::World& world, nlohmann::json& state) {
  int trips = 0;
  int stuckReports = 0;
  const std::vector<DemoRailVehicle*> vehicles = world.FindObjectsOfType<DemoRailVehicle>();
  for (const DemoRailVehicle* vehicle : vehicles) {
    trips += vehicle->Trips();
    stuckReports += vehicle->StuckReports();
  }
  state["railDemo"] = {{"vehicles", vehicles.size()}, {"trips", trips}, {"stuckReports", stuckReports}};
});
}  // namespace

void DemoRailVehicle::Describe(Platform::ComponentFields<DemoRailVehicle>& fields) {
  fields.Field("navigationGrid", &DemoRailVehicle::navigationGrid)
      .Field("brakeOnArrival", &DemoRailVehicle::brakeOnArrival)
      .Field("stuckLabel", &DemoRailVehicle::stuckLabel);
}

RailNavigationGrid* DemoRailVehicle::GetNavigationGrid() {
  // Looked up once and remembered; the search runs again only while the reference is empty.
  if (!navigationGrid) navigationGrid = GetWorld().FindObjectOfType<RailNavigationGrid>();
  return navigationGrid.Get();
}

void DemoRailVehicle::Start() {
  _stuckSubscription = OnStuckInJam.Subscribe([this](bool stuck) { OnStuck(stuck); });
  DriveToRandomJunction();
}

void DemoRailVehicle::DriveToRandomJunction() {
  RailNavigationGrid* grid = navigationGrid.Get();
  if (!grid || grid->RailNodes().size() < 2) return;
  // The grid owns the junctions, so the plain pointers compared below stay valid here.
  const auto& junctions = grid->RailNodes();
  // Any junction but the one the vehicle stands at, so every trip goes somewhere.
  const RailNode* here = grid->GetNearestRailNode(transform().position()).get();
  const int count = static_cast<int>(junctions.size());
  int pick = GetWorld().GetRandom().Range(0, count - 1);
  // Swapping in the last junction avoids a second draw: with 4 junctions and the vehicle at 1, a
  // draw of 1 becomes 3.
  if (junctions[static_cast<std::size_t>(pick)].get() == here) pick = count - 1;
  SetDestination(junctions[static_cast<std::size_t>(pick)]->Position, brakeOnArrival, [this] {
    ++_trips;
    _tripDue = true;
  });
}

void DemoRailVehicle::Update() {
  if (_tripDue) {
    // Cleared before the new trip starts, because that trip may arrive at once and raise the flag
    // again; clearing it afterwards would lose the arrival and end the journey.
    _tripDue = false;
    DriveToRandomJunction();
  }
  RailNavigationAgent::Update();
}

// Each true report counts as one second: three in a row show "stuck 3 s" and add 3 to the total,
// then false empties the label and resets only the current jam's count.
void DemoRailVehicle::OnStuck(bool stuck) {
  if (stuck) {
    ++_stuckReports;
    ++_secondsStuck;
  } else {
    _secondsStuck = 0;
  }
  if (Platform::TextLabel* label = stuckLabel.Get()) {
    label->SetText(stuck ? "stuck " + std::to_string(_secondsStuck) + " s" : "");
  }
}

}  // namespace Lumora::RailSystem::Demo
