#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/math/Math.h"
#include "platform/navigation/AvoidanceQuality.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace Platform {

class NavMeshAgent;
class NavMeshLevel;
struct NavMeshPoint;
class World;

// Navigation of one world: a mesh per floor level, built with Recast from
// the static colliders (walkable ones are floors, other solid ones
// obstacles), Detour searches on them, and one DetourCrowd per level that
// moves the NavMeshAgents standing on it.
//
// Determinism: agents are placed and moved in the order they were enabled;
// the same scene, seed and frame times give bit-identical positions.
class NavigationWorld {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld();
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Read at every Build.
  NavMeshBuildSettings settings;

  // ---- Meshes ----------------------------------------------------------------
  // Builds one mesh per floor level from the colliders registered with physics
  // now (active and enabled), replacing the meshes there were. Every agent is
  // placed anew where it stands; the destinations it was given are checked on
  // the new meshes. A level that cannot be built is logged and left out. The
  // world runs it after each scene load; a world built in code calls it once
  // its floors and obstacles stand.
  void Build();
  // Drops the meshes. Agents wait off the mesh for the next Build, keeping the
  // destinations they were given. The world runs it when a scene unloads.
  void Clear();
  bool built() const { return _built; }
  int levelCount() const { return static_cast<int>(_levels.size()); }
  float levelHeight(int level) const;  // [units] of the level's lowest floor; levels go upward
  int polygonCount(int level) const;
  double buildMilliseconds() const { return _buildMilliseconds; }  // of the last Build
  // A level's mesh and crowd, for tools that look inside (debug drawing,
  // benchmarks); NavMeshLevel.h includes Detour. Valid until the next Build or Clear.
  NavMeshLevel& level(int index) { return *_levels.at(static_cast<std::size_t>(index)); }

  // ---- Queries (need no agent) -----------------------------------------------
  // The mesh point nearest to point, on any level, within snapDistance
  // horizontally and agentHeight vertically; none when no mesh lies so near.
  std::optional<Vector3> FindNearestPoint(Vector3 point);
  // The shortest walk from → to as its corner points into corners (cleared
  // first): from and to are taken onto the mesh as by FindNearestPoint, to on
  // from's level (a point inside an obstacle comes out beside it); the first
  // corner is from's mesh point, the last to's. False, and corners empty,
  // when either lies off the mesh or no path joins them.
  bool FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners);

  // ---- Crowds ----------------------------------------------------------------
  // How carefully walking agents steer round each other on every level; takes
  // effect at the next update and holds for the meshes built later.
  static constexpr AvoidanceQuality kDefaultAvoidance = AvoidanceQuality::High;
  void SetAvoidanceQuality(AvoidanceQuality quality);
  AvoidanceQuality avoidanceQuality() const { return _avoidanceQuality; }

  // ---- Frame -----------------------------------------------------------------
  // Moves every agent by deltaTime [s]: one crowd update per level that has
  // walking agents, then the objects follow.
  void Update(float deltaTime);

  // ---- Agents ----------------------------------------------------------------
  // The enabled agents, in the order they were enabled.
  const std::vector<NavMeshAgent*>& agents() const { return _agents; }

  // Used by NavMeshAgent; see its contract.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  void Stop(NavMeshAgent& agent);
  void Resume(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  // Works out the agent's remaining distance along its whole path.
  void MeasureRemaining(const NavMeshAgent& agent);

 private:
  Vector3 SearchExtents() const;
  // The nearest mesh point on any level, and that level's index.
  NavMeshPoint Locate(Vector3 point, int& level) const;
  bool Place(NavMeshAgent& agent, Vector3 position);
  void AddToCrowd(NavMeshAgent& agent, int level, Vector3 position);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void GrowCrowd(int level);
  bool Aim(NavMeshAgent& agent, Vector3 target);
  void Walk(NavMeshAgent& agent);
  void Park(NavMeshAgent& agent);
  void StandStill(NavMeshAgent& agent);
  void ForgetDestination(NavMeshAgent& agent);
  void Arrive(NavMeshAgent& agent, float remaining);
  void FollowOutsideMove(NavMeshAgent& agent);
  void PushShape(NavMeshAgent& agent);
  void SetAvoiding(NavMeshAgent& agent, bool avoiding);
  void ReadBack(NavMeshAgent& agent, float deltaTime);
  void LogUnreachable(NavMeshAgent& agent, Vector3 target);
  void LogOffMesh(NavMeshAgent& agent);

  World& _world;
  std::vector<std::unique_ptr<NavMeshLevel>> _levels;
  std::vector<NavMeshAgent*> _agents;
  std::vector<char> _levelWalks;  // per level: whether one of its agents walks this frame
  bool _built = false;
  double _buildMilliseconds = 0.0;
  AvoidanceQuality _avoidanceQuality = kDefaultAvoidance;
};

}  // namespace Platform
