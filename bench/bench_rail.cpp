// One frame of rail traffic: 100, 1,000 and 10,000 vehicles driving to random
// junctions of a 100 × 100 junction grid of one-way curved rails (rows run
// east and west in turn, columns south and north), with their obstacle
// queries, jams and rail decisions. The cost per vehicle should stay flat as
// the traffic grows; 0 vehicles measures what the frame loop spends on the
// network's own components.
//
// On that one network the traffic also grows denser: 10,000 vehicles stand on
// every junction, 100 on one in a hundred, so each of the 10,000 has
// neighbours to test where each of the 100 has almost none.
// RailTrafficStepOnePerJunction keeps the density of the 10,000 (a vehicle on
// every junction of a 10 × 10, 32 × 32 or 100 × 100 grid): there the work per
// vehicle is the same at every size, and what grows is only the memory the
// traffic spans.
//
//   cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-release -j4 --target bench_rail && build-release/bench_rail

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "lumora/rail_system/Rail.h"
#include "lumora/rail_system/RailNavigationGrid.h"
#include "lumora/rail_system/RailPoint.h"
#include "lumora/rail_system/RailPointController.h"
#include "lumora/rail_system/demo/DemoRailVehicle.h"
#include "platform/core/World.h"

namespace {

using namespace Lumora::RailSystem;
using Platform::Vector3;

constexpr int GridSize = 100;     // junctions per side
constexpr float Spacing = 10.0f;  // [units] between neighbouring junctions
constexpr double Frame = 1.0 / 60.0;

Vector3 JunctionAt(int column, int row) { return {column * Spacing, 0.0f, row * Spacing}; }
int RowStep(int row) { return row % 2 == 0 ? 1 : -1; }
int ColumnStep(int column) { return column % 2 == 0 ? -1 : 1; }

// A network of size × size junctions: rails with their points and the grid over them.
struct Network {
  Platform::World world;
  RailNavigationGrid* grid = nullptr;
  std::vector<Vector3> junctions;

  explicit Network(int size) {
    Platform::GameObject& gridObject = world.CreateGameObject("Grid");
    grid = &gridObject.AddComponent<RailNavigationGrid>();
    const auto heading = [](int column, int row) {
      return glm::normalize(Vector3(static_cast<float>(RowStep(row)), 0.0f, static_cast<float>(ColumnStep(column))));
    };
    const auto addRail = [&](int c0, int r0, int c1, int r1) {
      Platform::GameObject& object = world.CreateGameObject("Rail", &gridObject.transform());
      Rail& rail = object.AddComponent<Rail>();
      for (const auto& [column, row] : {std::pair{c0, r0}, std::pair{c1, r1}}) {
        Platform::GameObject& point = world.CreateGameObject("Point", &object.transform());
        point.transform().SetPositionAndRotation(JunctionAt(column, row), Platform::Math::LookRotation(heading(column, row)));
        point.AddComponent<RailPoint>().BezierTangentLength = 0.3f * Spacing;
      }
      grid->rails.emplace_back(rail);
    };
    for (int row = 0; row < size; ++row) {
      for (int column = 0; column < size; ++column) {
        junctions.push_back(JunctionAt(column, row));
        if (const int next = column + RowStep(row); next >= 0 && next < size) addRail(column, row, next, row);
        if (const int next = row + ColumnStep(column); next >= 0 && next < size) addRail(column, row, column, next);
      }
    }
    grid->Init();
  }
};

// Each network is built once, for all the runs on it.
Network& SharedNetwork(int size) {
  static std::map<int, std::unique_ptr<Network>> networks;
  std::unique_ptr<Network>& network = networks[size];
  if (!network) network = std::make_unique<Network>(size);
  return *network;
}

void Traffic(benchmark::State& state, Network& network, std::size_t count) {
  Platform::World& world = network.world;

  // Vehicles on distinct junctions, drawn with a fixed seed.
  std::vector<std::size_t> order(network.junctions.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  Platform::Random random(7);
  for (std::size_t i = order.size() - 1; i > 0; --i) {
    std::swap(order[i], order[static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1))]);
  }
  std::vector<Platform::GameObject*> vehicles;
  for (std::size_t i = 0; i < count; ++i) {
    Platform::GameObject& object = world.CreateGameObject("Vehicle");
    object.SetActive(false);  // the grid is set before Awake asks for it
    object.transform().SetPosition(network.junctions[order[i]]);
    auto& mover = object.AddComponent<RailPointController>();
    mover.controlRotation = true;
    mover.speed = 3.0f;
    mover.acceleration = 1.5f;
    object.AddComponent<Demo::DemoRailVehicle>().navigationGrid = network.grid;
    object.SetActive(true);
    vehicles.push_back(&object);
  }
  for (int frame = 0; frame < 60; ++frame) world.Step(Frame);  // trips begun, everyone moving

  for (auto _ : state) world.Step(Frame);

  if (count > 0) {
    // The share of vehicles waiting in a jam when the run ends.
    std::size_t jammed = 0;
    for (Platform::GameObject* vehicle : vehicles) jammed += vehicle->GetComponent<Demo::DemoRailVehicle>()->InJam();
    state.counters["jammed"] = static_cast<double>(jammed) / static_cast<double>(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(count));
    state.counters["per_vehicle"] = benchmark::Counter(static_cast<double>(count),
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
  } else {
    state.SetLabel("the network alone: the frame loop over its rails and points");
  }
  for (Platform::GameObject* vehicle : vehicles) world.Destroy(*vehicle);
  world.Step(Frame);
}

void RailTrafficStep(benchmark::State& state) {
  Traffic(state, SharedNetwork(GridSize), static_cast<std::size_t>(state.range(0)));
}

// The side of the smallest square grid with a junction for each vehicle.
void RailTrafficStepOnePerJunction(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  const int size = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
  Traffic(state, SharedNetwork(size), count);
}

}  // namespace

BENCHMARK(RailTrafficStep)->Arg(0)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RailTrafficStepOnePerJunction)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
