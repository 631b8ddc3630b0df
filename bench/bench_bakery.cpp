// One frame of the bakery late in the game: every purchase chain bought, the
// helpers on their rounds and the customer lines full (the late-game
// preferences and a minute and a half of play first), headless. Beside each
// frame, a bare dtCrowd::update of the same crowds in the same run: the
// difference is the game's own work beyond the crowd update. Extra walking
// customers, sent to and fro across the ground floor, give the cost of each
// further customer. Beside the cost, how the crowd behaves in the warm-up's
// plain frames: the most of the bakery's own agents stuck at once (on their
// way, yet not 0.1 units further in 5 s; the walkers, sent where others
// stand, are left out) and the walkers' trips a minute.
//
// The bare update includes Detour directly, as nothing outside
// platform/navigation does: it measures the library itself. Run it on one
// core: taskset -c 2 build/bench_bakery.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <ctime>
#include <filesystem>
#include <algorithm>
#include <random>
#include <unordered_map>
#include <vector>

#include "app/PrefsFile.h"
#include "game/clients/Customer.h"
#include "game/clients/CustomerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavigationWorld.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 90 * 60;  // the lines fill up to their limit in about a minute
constexpr int kPlaces = 24;             // ground-floor places the extra walkers go between
constexpr int kStuckFrames = 5 * 60;    // on its way, yet in the same spot this long: stuck
constexpr float kProgress = 0.1f;       // [units] what counts as getting further

const std::filesystem::path kSource(LOAFLINE_SOURCE_DIR);

struct Bakery {
  World world;
  std::vector<Vector3> places;
  std::vector<GAME::Clients::Customer*> walkers;
  std::vector<const NavMeshAgent*> walkerAgents;
  std::vector<int> trips;
  // Where each agent last got further, and when (frame number).
  struct Progress {
    Vector3 at{0.0f};
    int frame = 0;
  };
  std::unordered_map<const NavMeshAgent*, Progress> progress;
  int frames = 0;
  int mostStuck = 0;
  int warmUpTrips = 0;

  explicit Bakery(int extra) {
    // The scene's diagnostic lines (the cashier's, helpers that cannot reach
    // a stop) would run to thousands in the warm-up.
    Log::SetSink([](LogLevel, std::string_view) {});
    App::ApplyPrefsFile(kSource / "assets/scenes/bakery-late-prefs.json", world.GetPrefs());
    world.LoadScene(kSource / "assets/scenes/bakery.json");
    FindPlaces();
    auto* manager = world.FindObjectOfType<GAME::Clients::CustomerManager>();
    Transform& exit = world.FindObject("Outside")->transform();
    for (int i = 0; i < extra; ++i) {
      GameObject& object = world.Instantiate(*manager->GetRandomCustomer(), Place(i, 0), Math::Identity);
      auto* customer = object.GetComponent<GAME::Clients::Customer>();
      customer->Init(&exit);
      customer->SetTarget(Place(i, 1));
      walkers.push_back(customer);
      walkerAgents.push_back(object.GetComponent<NavMeshAgent>());
      trips.push_back(1);
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      Frame();
      Watch();
    }
    warmUpTrips = Trips() - extra;  // each walker's first trip began before
  }
  // Points on the ground floor's mesh, drawn from a fixed seed.
  void FindPlaces() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-12.0f, 12.0f);
    std::uniform_real_distribution<float> z(-10.0f, 10.0f);
    NavigationWorld& navigation = world.GetNavigation();
    while (places.size() < kPlaces) {
      const std::optional<Vector3> point = navigation.FindNearestPoint({x(random), 0.0f, z(random)});
      if (point && point->y < 0.5f) places.push_back(*point);
    }
  }
  Vector3 Place(int walker, int trip) const {
    return places[static_cast<std::size_t>(walker * 7 + trip * 5) % places.size()];
  }
  void Frame() {
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      if (!walkerAgents[i]->hasPath() && !walkerAgents[i]->pathPending()) {
        walkers[i]->SetTarget(Place(static_cast<int>(i), ++trips[i]));
      }
    }
    world.Step(kFrame);
  }
  // Counts the bakery's own agents stuck now.
  void Watch() {
    ++frames;
    int stuck = 0;
    for (const NavMeshAgent* agent : world.GetNavigation().agents()) {
      if (std::find(walkerAgents.begin(), walkerAgents.end(), agent) != walkerAgents.end()) continue;
      const Vector3 at = agent->transform().position();
      const auto [entry, added] = progress.try_emplace(agent, Progress{at, frames});
      Progress& last = entry->second;
      if (added || !agent->hasPath() || agent->isStopped() || glm::distance(at, last.at) > kProgress) {
        last = {at, frames};
      } else if (frames - last.frame > kStuckFrames) {
        ++stuck;
      }
    }
    mostStuck = std::max(mostStuck, stuck);
  }
  int Trips() const {
    int total = 0;
    for (const int walker : trips) total += walker;
    return total;
  }
  int Customers() const { return static_cast<int>(world.FindObjectsOfType<GAME::Clients::Customer>().size()); }
  // Every component of the scene, whether it has frame callbacks or not.
  int Components() const {
    std::size_t count = 0;
    for (const GameObject* object : world.Objects()) count += object->components().size();
    return static_cast<int>(count);
  }
};

// [µs] The calling thread's CPU time: on a shared machine the time a frame
// waits for a core would otherwise count as its cost.
double ThreadMicroseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return 1e6 * static_cast<double>(now.tv_sec) + 1e-3 * static_cast<double>(now.tv_nsec);
}

// After each frame one bare update of every level's crowd (the same agents in
// the same states) measures what the crowd part of that frame costs; the
// customers thus walk twice as fast. own_us is the frame beyond the bare
// crowd updates: the game's components, physics, the navigation's
// bookkeeping and the runtime.
void LateBakeryFrame(benchmark::State& state) {
  Bakery bakery(static_cast<int>(state.range(0)));
  NavigationWorld& navigation = bakery.world.GetNavigation();
  double frame = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const double start = ThreadMicroseconds();
    bakery.Frame();
    const double framed = ThreadMicroseconds();
    for (int level = 0; level < navigation.levelCount(); ++level) navigation.level(level).crowd().update(kFrame, nullptr);
    const double end = ThreadMicroseconds();
    frame += framed - start;
    bare += end - framed;
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["customers"] = bakery.Customers();
  state.counters["agents"] = static_cast<double>(navigation.agents().size());
  state.counters["components"] = bakery.Components();
  state.counters["frame_us"] = frame / frames;
  state.counters["crowd_us"] = bare / frames;
  state.counters["own_us"] = (frame - bare) / frames;
  state.counters["stuck"] = bakery.mostStuck;
  state.counters["trips_per_min"] = bakery.warmUpTrips / (kWarmUpFrames * kFrame / 60.0);
}
BENCHMARK(LateBakeryFrame)->ArgName("extra")->Arg(0)->Arg(20)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
