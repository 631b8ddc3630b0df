// Navigation in a 40 × 30 m café hall: the mesh build, and one frame of 50
// agents through our navigation service beside a bare dtCrowd::update of the
// same 50 agents on the same mesh, in the same run. The difference between
// the two is what the service adds to the crowd. With 40 of the 50 standing
// in queues, the service parks them and the crowd skips them; the bare crowd
// still steers them.
//
// The bare crowd includes Detour directly, as nothing outside
// platform/navigation does: it measures the library itself.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <chrono>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavMeshSource.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/RecastMeshBuilder.h"
#include "platform/physics/BoxCollider.h"

namespace {

using namespace Platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kAgents = 50;

void Box(World& world, Vector3 center, Vector3 size, bool walkable) {
  GameObject& object = world.CreateGameObject(walkable ? "Floor" : "Table");
  object.transform().SetPosition(center);
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.size = size;
  box.walkable = walkable;
}

// The floor, x −20 … 20 and z −15 … 15; with furniture, twelve tables and a
// counter along the west wall.
void Hall(World& world, bool furnished) {
  Box(world, Vector3(0, -0.5f, 0), Vector3(40, 1, 30), true);
  if (!furnished) return;
  for (const float x : {-12.0f, -4.0f, 4.0f, 12.0f}) {
    for (const float z : {-6.0f, 0.0f, 6.0f}) Box(world, Vector3(x, 0.4f, z), Vector3(1.2f, 0.8f, 1.2f), false);
  }
  Box(world, Vector3(-18.5f, 0.5f, 0), Vector3(1, 1, 16), false);
}

// Each walker goes to and fro between its own two places at opposite ends
// of the hall, so that the crowd crosses itself among the tables.
Vector3 Start(int i) { return {-18.0f + 4.0f * static_cast<float>(i % 10), 0, -13.0f + 1.1f * static_cast<float>(i / 10)}; }
Vector3 Waypoint(int agent, int trip) {
  const Vector3 start = Start(agent);
  return trip % 2 == 0 ? Vector3(-start.x, 0, -start.z) : start;
}
// Ten places in each of four queues.
Vector3 QueuePlace(int i) { return {-15.0f + 10.0f * static_cast<float>(i / 10), 0, -13.0f + 0.9f * static_cast<float>(i % 10)}; }

// ---- Through the service ---------------------------------------------------

struct ServiceHall {
  World world;
  std::vector<NavMeshAgent*> agents;
  std::vector<int> trips;
  int queued = 0;

  explicit ServiceHall(int queuedAgents) : queued(queuedAgents) {
    Hall(world, true);
    world.GetNavigation().Build();
    for (int i = 0; i < kAgents; ++i) {
      GameObject& object = world.CreateGameObject("Customer");
      const bool inQueue = i < queued;
      object.transform().SetPosition(inQueue ? QueuePlace(i) : Start(i));
      agents.push_back(&object.AddComponent<NavMeshAgent>());
      agents.back()->SetDestination(inQueue ? QueuePlace(i) : Waypoint(i, 0));
      trips.push_back(0);
    }
    for (int frame = 0; frame < 120; ++frame) Frame();
  }
  void Frame() {
    for (int i = queued; i < kAgents; ++i) {
      NavMeshAgent& agent = *agents[static_cast<std::size_t>(i)];
      if (!agent.hasPath() && !agent.pathPending()) agent.SetDestination(Waypoint(i, ++trips[static_cast<std::size_t>(i)]));
    }
    world.GetNavigation().Update(kFrame);
  }
};

void ServiceFrame(benchmark::State& state) {
  ServiceHall hall(static_cast<int>(state.range(0)));
  for (auto _ : state) hall.Frame();
  state.counters["walking"] = kAgents - hall.queued;
}
BENCHMARK(ServiceFrame)->ArgName("queued")->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// The service's own work in a frame: after each frame, one more bare update
// of the service's own crowd (the same agents in the same states) measures
// what the crowd part of that frame cost. The agents walk at double speed.
void ServiceOwnWork(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  ServiceHall hall(static_cast<int>(state.range(0)));
  dtCrowd& crowd = hall.world.GetNavigation().level(0).crowd();
  double frame = 0.0;
  double bare = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    hall.Frame();
    const Clock::time_point middle = Clock::now();
    crowd.update(kFrame, nullptr);
    const Clock::time_point end = Clock::now();
    frame += std::chrono::duration<double, std::micro>(middle - start).count();
    bare += std::chrono::duration<double, std::micro>(end - middle).count();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frame / frames;
  state.counters["crowd_us"] = bare / frames;
  state.counters["own_us"] = (frame - bare) / frames;
}
BENCHMARK(ServiceOwnWork)->ArgName("queued")->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// ---- The bare crowd ----------------------------------------------------------

struct BareHall {
  World world;  // only to lay out the same colliders
  RecastMesh mesh;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  dtCrowd* crowd = dtAllocCrowd();
  dtQueryFilter filter;
  std::vector<Vector3> targets;
  std::vector<int> trips;
  int queued = 0;

  explicit BareHall(int queuedAgents) : queued(queuedAgents) {
    Hall(world, true);
    const NavMeshBuildSettings settings;
    mesh = BuildRecastMesh(CollectNavMeshSources(world.GetPhysics(), settings).front(), settings);
    query->init(mesh.mesh.get(), 2048);
    crowd->init(settings.crowdCapacity, settings.agentRadius, mesh.mesh.get());
    dtCrowdAgentParams params{};
    params.radius = 0.4f;
    params.height = 2.0f;
    params.maxAcceleration = 8.0f;
    params.maxSpeed = 3.5f;
    params.collisionQueryRange = 12.0f * params.radius;
    params.pathOptimizationRange = 30.0f * params.radius;
    params.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    for (int i = 0; i < kAgents; ++i) {
      const bool inQueue = i < queued;
      const Vector3 start = inQueue ? QueuePlace(i) : Start(i);
      crowd->addAgent(&start.x, &params);
      targets.push_back(inQueue ? QueuePlace(i) : Waypoint(i, 0));
      trips.push_back(0);
      Request(i);
    }
    for (int frame = 0; frame < 120; ++frame) Frame();
  }
  ~BareHall() {
    dtFreeCrowd(crowd);
    dtFreeNavMeshQuery(query);
  }
  BareHall(const BareHall&) = delete;
  BareHall& operator=(const BareHall&) = delete;

  void Request(int i) {
    const float extents[3] = {3.0f, 2.0f, 3.0f};
    dtPolyRef polygon = 0;
    float nearest[3];
    query->findNearestPoly(&targets[static_cast<std::size_t>(i)].x, extents, &filter, &polygon, nearest);
    crowd->requestMoveTarget(i, polygon, nearest);
  }
  void Frame() {
    for (int i = queued; i < kAgents; ++i) {
      const dtCrowdAgent& agent = *crowd->getAgent(i);
      const float dx = agent.npos[0] - agent.targetPos[0];
      const float dz = agent.npos[2] - agent.targetPos[2];
      if (dx * dx + dz * dz < 0.05f * 0.05f) {
        targets[static_cast<std::size_t>(i)] = Waypoint(i, ++trips[static_cast<std::size_t>(i)]);
        Request(i);
      }
    }
    crowd->update(kFrame, nullptr);
  }
};

void BareCrowdUpdate(benchmark::State& state) {
  BareHall hall(static_cast<int>(state.range(0)));
  for (auto _ : state) hall.Frame();
  state.counters["walking"] = kAgents - hall.queued;
}
BENCHMARK(BareCrowdUpdate)->ArgName("queued")->Arg(0)->Arg(40)->Unit(benchmark::kMicrosecond);

// ---- The mesh build ------------------------------------------------------------

void MeshBuild(benchmark::State& state) {
  World world;
  Hall(world, state.range(0) != 0);
  NavigationWorld& navigation = world.GetNavigation();
  for (auto _ : state) navigation.Build();
  state.counters["polygons"] = navigation.polygonCount(0);
}
BENCHMARK(MeshBuild)->ArgName("furnished")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
