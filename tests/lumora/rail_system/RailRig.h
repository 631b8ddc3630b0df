#pragma once
// Small rail networks built in code for the rail tests.

#include <algorithm>
#include <string>
#include <vector>

#include "lumora/rail_system/Rail.h"
#include "lumora/rail_system/RailNavigationAgent.h"
#include "lumora/rail_system/RailNavigationGrid.h"
#include "lumora/rail_system/RailPoint.h"
#include "lumora/rail_system/RailPointController.h"
#include "platform/core/World.h"

namespace RailRig {

using namespace Lumora::RailSystem;
using Platform::Vector3;

constexpr double Frame = 1.0 / 60.0;

struct PointLayout {
  Vector3 position;
  Vector3 forward;          // the path's direction at the point
  float tangentLength = 0;  // BezierTangentLength
};

// Steps the world for seconds of game time at 60 frames per second.
inline void Advance(Platform::World& world, double seconds) {
  for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) world.Step(Frame);
}

// A rail through the points, built.
inline Rail& MakeRail(Platform::World& world, const std::string& name, const std::vector<PointLayout>& points,
                      Platform::Transform* parent = nullptr) {
  Platform::GameObject& object = world.CreateGameObject(name, parent);
  Rail& rail = object.AddComponent<Rail>();
  for (std::size_t i = 0; i < points.size(); ++i) {
    Platform::GameObject& point = world.CreateGameObject(name + "-point" + std::to_string(i), &object.transform());
    point.transform().SetPositionAndRotation(points[i].position, Platform::Math::LookRotation(points[i].forward));
    point.AddComponent<RailPoint>().BezierTangentLength = points[i].tangentLength;
  }
  rail.RecreateBezierCurves();
  return rail;
}

// A straight rail from one point to another, its handles at the thirds so
// that its length is travelled evenly.
inline Rail& StraightRail(Platform::World& world, const std::string& name, Vector3 from, Vector3 to,
                          Platform::Transform* parent = nullptr) {
  const Vector3 direction = to - from;
  const float third = glm::length(direction) / 3.0f;
  return MakeRail(world, name, {{from, direction, third}, {to, direction, third}}, parent);
}

// A grid over the rails given (set up and initialised).
inline RailNavigationGrid& MakeGrid(Platform::World& world, const std::vector<Rail*>& rails, float tolerance = 0.1f) {
  Platform::GameObject& object = world.CreateGameObject("Grid");
  RailNavigationGrid& grid = object.AddComponent<RailNavigationGrid>();
  grid.tolerance = tolerance;
  for (Rail* rail : rails) grid.rails.emplace_back(rail);
  grid.Init();
  return grid;
}

// A vehicle that drives on a grid given in code.
class TestVehicle : public RailNavigationAgent {
 public:
  RailNavigationGrid* grid = nullptr;

 protected:
  RailNavigationGrid* GetNavigationGrid() override { return grid; }
};

// A vehicle at position on grid; its mover faces along +x and has the defaults.
inline TestVehicle& MakeVehicle(Platform::World& world, RailNavigationGrid& grid, const std::string& name,
                                Vector3 position) {
  Platform::GameObject& object = world.CreateGameObject(name);
  object.SetActive(false);  // the grid must be set before Awake asks for it
  object.transform().SetPosition(position);
  auto& mover = object.AddComponent<RailPointController>();
  mover.controlRotation = true;
  TestVehicle& vehicle = object.AddComponent<TestVehicle>();
  vehicle.grid = &grid;
  object.SetActive(true);
  return vehicle;
}

inline RailPointController& MoverOf(const RailNavigationAgent& vehicle) {
  return *vehicle.GetComponent<RailPointController>();
}

// Puts a vehicle distance units along rail, facing along it, stopped and
// registered there (no trip). Steps the world once when distance > 0.
inline void Park(Platform::World& world, RailNavigationGrid& grid, RailNavigationAgent& vehicle, Rail& rail,
                 float distance) {
  RailPointController& mover = MoverOf(vehicle);
  const float cruise = mover.speed;
  grid.RegisterOnRail(&rail, &vehicle);
  mover.AssignRail(&rail);
  vehicle.transform().SetRotation(rail.GetRotation(0.0f));
  if (distance > 0.0f) mover.speed = distance / static_cast<float>(Frame);  // covers it in one frame
  mover.GoToStart(false);
  if (distance > 0.0f) world.Step(Frame);
  mover.StopMovement();
  mover.speed = cruise;
}

}  // namespace RailRig
