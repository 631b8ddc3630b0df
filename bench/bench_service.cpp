// One frame of the service demo with walking customers, beside a bare
// dtCrowd::update of the same crowd in the same run. The difference is the
// game's own work in a frame beyond the crowd update: the customers, their
// animators and volumes, the lines, the counter, the cashier, the tables,
// physics and the navigation's bookkeeping.
//
// The bare update includes Detour directly, as nothing outside
// platform/navigation does: it measures the library itself.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "game/clients/Customer.h"
#include "game/clients/CustomerManager.h"
#include "game/clients/ProductCustomerLine.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;

// Each walker goes to and fro between its own two places on opposite sides
// of the shop, crossing the others among the counter, the desk and the
// tables, and keeping clear of the exit volume.
Vector3 Start(int i) {
  return {-9.0f + 2.0f * static_cast<float>(i % 10), 0.0f, -6.0f + 2.4f * static_cast<float>(i / 10)};
}
Vector3 Waypoint(int walker, int trip) {
  const Vector3 start = Start(walker);
  return trip % 2 == 0 ? Vector3(-start.x, 0.0f, -start.z) : start;
}

struct Shop {
  World world;
  std::vector<GAME::Clients::Customer*> walkers;
  std::vector<const NavMeshAgent*> agents;
  std::vector<int> trips;

  explicit Shop(int count) {
    world.GetPrefs().SetInt("WarehousePlaceValue_Bun_1", 60);
    world.GetPrefs().SetInt("TableLevel", 2);
    world.LoadScene(std::filesystem::path(LOAFLINE_SOURCE_DIR) / "assets/scenes/service-demo.json");
    // The scene's own line stays empty: the walkers are the only customers.
    world.FindObject("BunLine")->GetComponent<GAME::Clients::ProductCustomerLine>()->isActive = false;
    auto* manager = world.FindObjectOfType<GAME::Clients::CustomerManager>();
    Transform& exit = world.FindObject("Outside")->transform();
    for (int i = 0; i < count; ++i) {
      GameObject& object = world.Instantiate(*manager->GetRandomCustomer(), Start(i), Math::Identity);
      auto* customer = object.GetComponent<GAME::Clients::Customer>();
      customer->Init(&exit);
      customer->SetTarget(Waypoint(i, 0));
      walkers.push_back(customer);
      agents.push_back(object.GetComponent<NavMeshAgent>());
      trips.push_back(0);
    }
    for (int frame = 0; frame < 120; ++frame) Frame();
  }
  void Frame() {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      if (!agents[i]->hasPath() && !agents[i]->pathPending()) {
        walkers[i]->SetTarget(Waypoint(static_cast<int>(i), ++trips[i]));
      }
    }
    world.Step(kFrame);
  }
};

void ShopFrame(benchmark::State& state) {
  Shop shop(static_cast<int>(state.range(0)));
  for (auto _ : state) shop.Frame();
  state.counters["customers"] = static_cast<double>(shop.walkers.size());
}
BENCHMARK(ShopFrame)->ArgName("walking")->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

// After each frame, one more navigation update and one more bare update of
// the shop's own crowd (the same agents in the same states) measure what the
// navigation and the crowd parts of that frame cost; the walkers thus walk
// three times as fast. game_us is the frame beyond the navigation update
// (the game's components, physics, the runtime), own_us the frame beyond the
// bare crowd update (the navigation's bookkeeping included).
void ShopOwnWork(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  Shop shop(static_cast<int>(state.range(0)));
  NavigationWorld& navigation = shop.world.GetNavigation();
  dtCrowd& crowd = navigation.level(0).crowd();
  double frame = 0.0;
  double walking = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    shop.Frame();
    const Clock::time_point framed = Clock::now();
    navigation.Update(kFrame);
    const Clock::time_point navigated = Clock::now();
    crowd.update(kFrame, nullptr);
    const Clock::time_point end = Clock::now();
    frame += std::chrono::duration<double, std::micro>(framed - start).count();
    walking += std::chrono::duration<double, std::micro>(navigated - framed).count();
    bare += std::chrono::duration<double, std::micro>(end - navigated).count();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frame / frames;
  state.counters["navigation_us"] = walking / frames;
  state.counters["crowd_us"] = bare / frames;
  state.counters["game_us"] = (frame - walking) / frames;
  state.counters["own_us"] = (frame - bare) / frames;
}
BENCHMARK(ShopOwnWork)->ArgName("walking")->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
