/*
 * Moves agents over one navigation mesh per floor level and keeps their crowd entries, goals and
 * transforms in step. Build makes the levels and places the agents; SetDestination checks a target
 * through Aim, which starts Walk. Update takes in outside moves, steps the crowds that have
 * walkers, then lets ReadBack write the results to the objects and end a trip through Arrive. An
 * agent's _motion tells how it stands with the crowd and _goal how far its trip has got; they
 * change separately, so a stopped agent keeps its destination.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshLevel.h"
#include "platform/navigation/NavMeshSource.h"

namespace Platform {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// [units] An agent this close to its destination has arrived, whatever its
// stopping distance: the crowd slows agents down near their goal, so the
// last few centimetres would take long.
constexpr float kArrivalTolerance = 0.05f;
// [units] Two destinations this close are the same one.
constexpr float kSameDestination = 1e-3f;
// [units/s] Slower than this, an agent keeps its heading.
constexpr float kTurningSpeed = 0.01f;
// Steering with avoidance of other agents and walls (the crowd's avoidance
// configuration 0). Separation is left out: it pushes agents apart within
// their whole query range, so a queue would never settle on its points.
constexpr unsigned char kSteering =
    DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// [units] On the last straight this short, agents stop avoiding: avoidance
// brakes for the wall or counter a destination lies against, which would
// make them creep the last metres. Others still cannot walk through them.
constexpr float kFinalApproach = 1.5f;
constexpr float kCollisionQueryRadii = 12.0f;    // neighbours and walls looked at, in agent radii
constexpr float kPathOptimizationRadii = 30.0f;  // how far ahead paths are straightened, in agent radii

Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }

std::string Text(Vector3 p) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return text;
}

dtCrowdAgentParams CrowdParams(const NavMeshAgent& agent, bool avoiding) {
  // Zeroed first: the avoidance type stays at configuration 0, which kSteering counts on, and the
  // separation weight at 0.
  dtCrowdAgentParams params{};
  params.radius = std::max(agent.radius, 0.01f);
  params.height = std::max(agent.height, 0.01f);
  params.maxAcceleration = std::max(agent.acceleration, 0.0f);
  params.maxSpeed = std::max(agent.speed, 0.0f);
  // A radius of 0.5 looks 6 units around for neighbours and walls and straightens the path up to
  // 15 units ahead.
  params.collisionQueryRange = params.radius * kCollisionQueryRadii;
  params.pathOptimizationRange = params.radius * kPathOptimizationRadii;
  params.updateFlags = avoiding ? kSteering : kSteering & ~DT_CROWD_OBSTACLE_AVOIDANCE;
  return params;
}

// In these three states the crowd has taken a target but has no finished path to it, so lengths
// along its corridor say nothing yet about the whole way.
bool PathIsPending(const dtCrowdAgent& agent) {
  return agent.targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         agent.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

}  // namespace

NavigationWorld::NavigationWorld(World& world) : _world(world) {}

// Defined here, where NavMeshLevel is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete a level.
NavigationWorld::~NavigationWorld() = default;

// A negative level turns into a huge index, so at() throws std::out_of_range for it just as for
// one past the end.
float NavigationWorld::levelHeight(int level) const { return _levels.at(static_cast<std::size_t>(level))->height(); }

int NavigationWorld::polygonCount(int level) const {
  return _levels.at(static_cast<std::size_t>(level))->polygonCount();
}

// ---- Meshes ------------------------------------------------------------------

void NavigationWorld::Clear() {
  // No removeAgent is needed here: the crowds go as a whole with _levels below, and the agents
  // only lose their indices into them.
  for (NavMeshAgent* agent : _agents) {
    agent->_motion = NavMeshAgent::Motion::Unplaced;
    agent->_level = -1;
    agent->_crowdIndex = -1;
    agent->_velocity = Vector3(0.0f);
    // A trip cut short goes back to Unchecked, so that the next Build aims at _requested again;
    // the destination polygon belongs to the mesh being dropped.
    if (agent->OnItsWay()) agent->_goal = NavMeshAgent::Goal::Unchecked;
    if (agent->_goal == NavMeshAgent::Goal::Arrived) ForgetDestination(*agent);
  }
  _levels.clear();
  _levelWalks.clear();
  _built = false;
}

void NavigationWorld::Build() {
  const auto start = std::chrono::steady_clock::now();
  Clear();
  for (const NavMeshSource& source : CollectNavMeshSources(_world.GetPhysics(), settings)) {
    try {
      // A level that throws is never added, so indices count the meshes built, not the sources: if
      // the middle one of three floors fails, the top floor becomes level 1.
      _levels.push_back(std::make_unique<NavMeshLevel>(source, settings));
      // A new level starts with its own default quality; one chosen before this build reaches it
      // here.
      _levels.back()->SetAvoidanceQuality(_avoidanceQuality);
    } catch (const std::exception& error) {
      char height[32];
      std::snprintf(height, sizeof height, "%.2f", static_cast<double>(source.height));
      Log::Warning(std::string("Navigation mesh of the floor level at y = ") + height + " left out: " + error.what());
    }
  }
  _levelWalks.assign(_levels.size(), 0);
  // Set even when no level came out. Agents given a destination are then logged as off the mesh
  // instead of waiting for a build that has already run.
  _built = true;
  _buildMilliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

  // Placing waits until every level stands, because Locate compares them all to find the nearest
  // floor.
  for (NavMeshAgent* agent : _agents) {
    const bool placed = Place(*agent, agent->transform().position());
    // Unchecked marks a target given while no mesh was built, or a trip that Clear cut short; both
    // are tested against the new meshes now.
    if (agent->_goal != NavMeshAgent::Goal::Unchecked) continue;
    if (placed) {
      Aim(*agent, agent->_requested);
    } else {
      LogOffMesh(*agent);
      StandStill(*agent);
    }
  }
}

void NavigationWorld::SetAvoidanceQuality(AvoidanceQuality quality) {
  _avoidanceQuality = quality;
  for (const auto& level : _levels) level->SetAvoidanceQuality(quality);
}

// ---- Queries -----------------------------------------------------------------

Vector3 NavigationWorld::SearchExtents() const {
  // Half extents, so the box is twice as wide and tall as these values: with an agentHeight of 2,
  // a point at y = 1 finds mesh between y = -1 and y = 3.
  return {settings.snapDistance, settings.agentHeight, settings.snapDistance};
}

// Compares straight distances across the levels: a point at y = 1.2 between floors at 0 and 3 goes
// to the lower one, 1.2 against 1.8. Without a hit, level is -1 and must not be used as an index.
NavMeshPoint NavigationWorld::Locate(Vector3 point, int& level) const {
  NavMeshPoint best;
  float bestDistance = kInfinity;
  level = -1;
  for (std::size_t i = 0; i < _levels.size(); ++i) {
    const NavMeshPoint found = _levels[i]->Nearest(point, SearchExtents());
    if (!found) continue;
    const float distance = glm::distance(found.position, point);
    // Strictly nearer, so on a tie the level found first, the lower one, is kept.
    if (distance < bestDistance) {
      best = found;
      bestDistance = distance;
      level = static_cast<int>(i);
    }
  }
  return best;
}

std::optional<Vector3> NavigationWorld::FindNearestPoint(Vector3 point) {
  int level = -1;
  const NavMeshPoint found = Locate(point, level);
  if (!found) return std::nullopt;
  return found.position;
}

bool NavigationWorld::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
  corners.clear();
  int level = -1;
  const NavMeshPoint start = Locate(from, level);
  if (!start) return false;
  // The end is searched on the start's level only, since no path leads from one mesh to another. A
  // target a floor higher fails here unless this level's mesh reaches into the box around it.
  const NavMeshPoint end = _levels[static_cast<std::size_t>(level)]->Nearest(to, SearchExtents());
  if (!end) return false;
  return _levels[static_cast<std::size_t>(level)]->FindCorners(start, end, corners);
}

// ---- Agents ------------------------------------------------------------------

void NavigationWorld::Register(NavMeshAgent& agent) {
  // An agent already listed is turned away, so _agents holds no duplicates and no agent is handled
  // twice in a frame.
  if (agent._motion != NavMeshAgent::Motion::Off) return;
  agent._motion = NavMeshAgent::Motion::Unplaced;
  agent._inactiveLogged = false;
  _agents.push_back(&agent);
  if (_built) Place(agent, agent.transform().position());
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  if (agent._motion == NavMeshAgent::Motion::Off) return;
  // Done before _motion becomes Off: RemoveFromCrowd looks at the agent's present state and leaves
  // it Unplaced.
  RemoveFromCrowd(agent);
  agent._motion = NavMeshAgent::Motion::Off;
  ForgetDestination(agent);
  // Keeps the order of the others, which is the order agents are placed and moved in.
  std::erase(_agents, &agent);
}

bool NavigationWorld::Place(NavMeshAgent& agent, Vector3 position) {
  int level = -1;
  const NavMeshPoint found = Locate(position, level);
  if (!found) {
    // Remembering the version spares a search every frame: Update tries an agent off the mesh
    // again only once its transform has changed.
    agent._poseVersion = agent.transform().worldVersion();
    return false;
  }
  // Only the crowd's copy of the position is put on the mesh. The object stays where it is until a
  // walk writes its position back.
  AddToCrowd(agent, level, found.position);
  return true;
}

// The agent must not hold a place in a crowd already, for its index is overwritten and the old
// place would stay occupied.
void NavigationWorld::AddToCrowd(NavMeshAgent& agent, int level, Vector3 position) {
  NavMeshLevel& onLevel = *_levels[static_cast<std::size_t>(level)];
  agent._avoiding = true;
  const dtCrowdAgentParams params = CrowdParams(agent, true);
  int index = onLevel.crowd().addAgent(&position.x, &params);
  // A negative index means that no slot is free. GrowCrowd puts the level's agents into a larger
  // crowd, calling this method for each, and this agent then takes a slot left over. The crowd is
  // fetched again for the second try, because the first one has been replaced.
  if (index < 0) {
    GrowCrowd(level);
    index = onLevel.crowd().addAgent(&position.x, &params);
    if (index < 0) throw std::logic_error("a crowd with room refused an agent");
  }
  agent._level = level;
  agent._crowdIndex = index;
  agent._offMeshLogged = false;
  agent._crowdShape = {agent.speed, agent.acceleration, agent.radius, agent.height};
  // From here on, only a later change of the transform counts as a move from outside.
  agent._poseVersion = agent.transform().worldVersion();
  // Every agent enters parked, as Standing; Walk looks for that state to know that it has to wake
  // the crowd's agent.
  Park(agent);
  // Serves agents moved by GrowCrowd: the mesh is unchanged, so their destination polygon still
  // holds and only the path is asked for again.
  if (agent.OnItsWay() && !agent._stopped) Walk(agent);
}

// Leaves the goal alone; callers that end the trip as well clear it themselves.
void NavigationWorld::RemoveFromCrowd(NavMeshAgent& agent) {
  if (!agent.InCrowd()) return;
  _levels[static_cast<std::size_t>(agent._level)]->crowd().removeAgent(agent._crowdIndex);
  agent._motion = NavMeshAgent::Motion::Unplaced;
  agent._level = -1;
  agent._crowdIndex = -1;
  agent._velocity = Vector3(0.0f);
}

void NavigationWorld::GrowCrowd(int level) {
  NavMeshLevel& onLevel = *_levels[static_cast<std::size_t>(level)];
  // A crowd cannot grow: the agents move to a larger one, where they stand;
  // those on their way ask for their paths again.
  struct Moved {
    NavMeshAgent* agent;
    Vector3 position;
  };
  // Positions are copied out first, because ResetCrowd replaces the crowd they are read from.
  std::vector<Moved> moved;
  for (NavMeshAgent* agent : _agents) {
    if (!agent->InCrowd() || agent->_level != level) continue;
    moved.push_back({agent, ToVector(onLevel.crowd().getAgent(agent->_crowdIndex)->npos)});
    agent->_motion = NavMeshAgent::Motion::Unplaced;
  }
  // Doubling keeps these moves rare: a crowd for 64 agents grows to 128, then to 256.
  onLevel.ResetCrowd(2 * onLevel.crowdCapacity());
  // Agents go in by the order of _agents, so the same run gives them the same slots again.
  for (const Moved& entry : moved) AddToCrowd(*entry.agent, level, entry.position);
}

bool NavigationWorld::SetDestination(NavMeshAgent& agent, Vector3 target) {
  if (agent._motion == NavMeshAgent::Motion::Off) {
    if (!agent._inactiveLogged) {
      Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "' is not enabled; SetDestination ignored");
      agent._inactiveLogged = true;
    }
    return false;
  }
  if (!_built) {
    // Without a mesh the target can only be noted. True means accepted here, not reachable: Build
    // checks it later and logs a failure.
    agent._goal = NavMeshAgent::Goal::Unchecked;
    agent._requested = target;
    return true;
  }
  // An unplaced agent gets another try at once, rather than waiting for Update to notice that it
  // has moved.
  if (agent._motion == NavMeshAgent::Motion::Unplaced && !Place(agent, agent.transform().position())) {
    LogOffMesh(agent);
    StandStill(agent);
    return false;
  }
  return Aim(agent, target);
}

// Needs an agent that is in a crowd. The target must lie on the mesh of the agent's own level, so
// a destination on another floor counts as unreachable.
bool NavigationWorld::Aim(NavMeshAgent& agent, Vector3 target) {
  NavMeshLevel& level = *_levels[static_cast<std::size_t>(agent._level)];
  const dtCrowdAgent& crowdAgent = *level.crowd().getAgent(agent._crowdIndex);
  // The start comes from the crowd, not the transform: its position and first corridor polygon are
  // on the mesh already and need no search.
  const NavMeshPoint from{crowdAgent.corridor.getFirstPoly(), ToVector(crowdAgent.npos)};
  // A point inside a station or a table is taken to the mesh beside it: a game
  // sends helpers and guests to the objects they work at.
  const NavMeshPoint to = level.Nearest(target, SearchExtents());
  // Joined gives up beyond kMaxPathPolygons, so a target too far away fails too. A failure also
  // ends the trip under way: the agent stops and its earlier destination is dropped.
  if (!to || !level.Joined(from, to)) {
    LogUnreachable(agent, target);
    StandStill(agent);
    return false;
  }
  // A success arms the warning again, so the same target is logged anew if it fails later.
  agent._unreachableLogged.reset();
  // The point as it was asked for, not the mesh point, so that a new mesh or an outside move can
  // search from it afresh.
  agent._requested = target;
  // Compares mesh points, not targets: two points inside one table that come out at the same spot
  // beside it are the same destination.
  const bool there = agent._goal == NavMeshAgent::Goal::Arrived && agent._motion == NavMeshAgent::Motion::Standing &&
                     glm::distance(agent._destination, to.position) <= kSameDestination;
  if (there) return true;  // a queue sends its members to the places they stand on
  agent._goal = NavMeshAgent::Goal::Planning;
  agent._destination = to.position;
  agent._destinationPolygon = to.polygon;
  // Infinite until a path is found, and marked exact so that MeasureRemaining does not measure a
  // corridor left from before.
  agent._remaining = kInfinity;
  agent._remainingExact = true;
  // A stopped agent only takes note of the destination; Resume sets it off.
  if (!agent._stopped) Walk(agent);
  return true;
}

void NavigationWorld::Walk(NavMeshAgent& agent) {
  dtCrowd& crowd = _levels[static_cast<std::size_t>(agent._level)]->crowd();
  dtCrowdAgent& crowdAgent = *crowd.getEditableAgent(agent._crowdIndex);
  // Undoes Park: the crowd's update would go on skipping an agent left invalid.
  if (agent._motion == NavMeshAgent::Motion::Standing) {
    crowdAgent.state = DT_CROWDAGENT_STATE_WALKING;
    crowdAgent.boundary.reset();  // it may have been moved while parked
    crowdAgent.topologyOptTime = 0.0f;
  }
  agent._motion = NavMeshAgent::Motion::Walking;
  // The last trip may have ended with avoidance switched off for its final approach.
  if (!agent._avoiding) SetAvoiding(agent, true);
  const dtPolyRef polygon = static_cast<dtPolyRef>(agent._destinationPolygon);
  crowd.requestMoveTarget(agent._crowdIndex, polygon, &agent._destination.x);
  // Planning even for a resumed trip, since the crowd searches for the path again; ReadBack moves
  // it on to Travelling.
  agent._goal = NavMeshAgent::Goal::Planning;
}

void NavigationWorld::Park(NavMeshAgent& agent) {
  dtCrowd& crowd = _levels[static_cast<std::size_t>(agent._level)]->crowd();
  crowd.resetMoveTarget(agent._crowdIndex);
  // An invalid agent is skipped by every step of the crowd's update but stays
  // in its neighbour grid: the others avoid it, it costs no steering.
  dtCrowdAgent& crowdAgent = *crowd.getEditableAgent(agent._crowdIndex);
  crowdAgent.state = DT_CROWDAGENT_STATE_INVALID;
  // Walking neighbours steer by these velocities, and a leftover speed would make them dodge a
  // motion that has ended.
  for (float* v : {crowdAgent.vel, crowdAgent.nvel, crowdAgent.dvel}) v[0] = v[1] = v[2] = 0.0f;
  crowdAgent.ncorners = 0;
  crowdAgent.nneis = 0;
  agent._motion = NavMeshAgent::Motion::Standing;
  agent._velocity = Vector3(0.0f);
}

void NavigationWorld::StandStill(NavMeshAgent& agent) {
  // A standing agent is parked already, and an unplaced one has no crowd index to park with.
  if (agent._motion == NavMeshAgent::Motion::Walking) Park(agent);
  ForgetDestination(agent);
}

// Leaves _requested untouched; FollowOutsideMove aims at it again after calling this.
void NavigationWorld::ForgetDestination(NavMeshAgent& agent) {
  agent._goal = NavMeshAgent::Goal::None;
  agent._remaining = 0.0f;
  agent._remainingExact = true;
}

void NavigationWorld::Stop(NavMeshAgent& agent) {
  if (agent._stopped) return;
  if (agent._motion == NavMeshAgent::Motion::Walking) {
    // ReadBack passes over standing agents, so the last estimate is made exact while this trip's
    // corridor is at hand. A trip still in planning has no path to measure.
    if (agent._goal == NavMeshAgent::Goal::Travelling) MeasureRemaining(agent);
    Park(agent);
  }
  agent._stopped = true;
}

void NavigationWorld::Resume(NavMeshAgent& agent) {
  if (!agent._stopped) return;
  agent._stopped = false;
  // An agent that is unplaced or has nowhere to go just loses the mark; AddToCrowd and Aim look at
  // it later.
  if (agent._motion == NavMeshAgent::Motion::Standing && agent.OnItsWay()) Walk(agent);
}

bool NavigationWorld::Warp(NavMeshAgent& agent, Vector3 position) {
  if (agent._motion == NavMeshAgent::Motion::Off || !_built) return false;
  int level = -1;
  const NavMeshPoint found = Locate(position, level);
  // Nothing has changed up to here, so a failed warp leaves the agent and its trip as they were.
  if (!found) return false;
  RemoveFromCrowd(agent);
  // A warp ends the trip. The goal is cleared before AddToCrowd, which would otherwise walk on to
  // a polygon of the old level.
  StandStill(agent);
  // Moved before AddToCrowd, which records the transform's version; in the other order Update
  // would take the warp for a move from outside.
  agent.transform().SetPosition(found.position);
  AddToCrowd(agent, level, found.position);
  return true;
}

void NavigationWorld::MeasureRemaining(const NavMeshAgent& agent) {
  // The result is kept until ReadBack stores a new estimate, so asking repeatedly measures the
  // corridor once.
  if (agent._remainingExact || !agent.InCrowd()) return;
  NavMeshLevel& level = *_levels[static_cast<std::size_t>(agent._level)];
  const dtCrowdAgent& crowdAgent = *level.crowd().getAgent(agent._crowdIndex);
  // A partial corridor ends short of the destination: the gap counts too.
  agent._remaining = level.CorridorLength(agent._crowdIndex) +
                     glm::distance(ToVector(crowdAgent.corridor.getTarget()), agent._destination);
  agent._remainingExact = true;
}

void NavigationWorld::Arrive(NavMeshAgent& agent, float remaining) {
  // With a stopping distance of 0 the agent is set on the point itself; with 1.0 it stays where it
  // stopped and keeps the distance left, say 0.9.
  if (agent.stoppingDistance < kArrivalTolerance) {
    // The last centimetres at once: the agent stands exactly on its destination.
    dtCrowdAgent& crowdAgent =
        *_levels[static_cast<std::size_t>(agent._level)]->crowd().getEditableAgent(agent._crowdIndex);
    const dtPolyRef polygon = static_cast<dtPolyRef>(agent._destinationPolygon);
    // Aim takes its next start from the corridor's first polygon and npos, so both must move
    // together with the object.
    crowdAgent.corridor.reset(polygon, &agent._destination.x);
    crowdAgent.npos[0] = agent._destination.x;
    crowdAgent.npos[1] = agent._destination.y;
    crowdAgent.npos[2] = agent._destination.z;
    agent.transform().SetPosition(agent._destination);
    // Without this, Update would see an outside move in the next frame and forget the arrival.
    agent._poseVersion = agent.transform().worldVersion();
    remaining = 0.0f;
  }
  Park(agent);
  agent._goal = NavMeshAgent::Goal::Arrived;
  agent._remaining = remaining;
  agent._remainingExact = true;
}

void NavigationWorld::FollowOutsideMove(NavMeshAgent& agent) {
  // Someone else moved the object: the agent goes on from the mesh point
  // nearest to it, checking its way afresh from there.
  RemoveFromCrowd(agent);
  // Asked before the goal is wiped. Wiping it ahead of Place also keeps AddToCrowd from walking to
  // a polygon of the level left behind.
  const bool travelling = agent.OnItsWay();
  ForgetDestination(agent);  // not arrived any more either
  if (!Place(agent, agent.transform().position())) {
    if (travelling) LogOffMesh(agent);
    return;
  }
  if (travelling) Aim(agent, agent._requested);
}

void NavigationWorld::PushShape(NavMeshAgent& agent) {
  const NavMeshAgent::CrowdShape shape{agent.speed, agent.acceleration, agent.radius, agent.height};
  if (shape == agent._crowdShape) return;
  agent._crowdShape = shape;
  // The avoidance flag stays as it is; the call is made because it sends the whole set of
  // parameters.
  SetAvoiding(agent, agent._avoiding);
}

void NavigationWorld::SetAvoiding(NavMeshAgent& agent, bool avoiding) {
  agent._avoiding = avoiding;
  // The crowd replaces all parameters at once, so they are rebuilt from the agent even when only
  // the flag changes.
  const dtCrowdAgentParams params = CrowdParams(agent, avoiding);
  _levels[static_cast<std::size_t>(agent._level)]->crowd().updateAgentParameters(agent._crowdIndex, &params);
}

void NavigationWorld::Update(float deltaTime) {
  if (!_built) return;
  std::fill(_levelWalks.begin(), _levelWalks.end(), 0);
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    NavMeshAgent& agent = *_agents[i];
    // Every move made by this class records the new version, so a difference means that something
    // else moved the object.
    if (agent.transform().worldVersion() != agent._poseVersion) {
      if (agent._motion == NavMeshAgent::Motion::Unplaced) {
        Place(agent, agent.transform().position());
      } else {
        FollowOutsideMove(agent);
      }
    }
    if (agent._motion == NavMeshAgent::Motion::Unplaced) continue;
    PushShape(agent);
    if (agent._motion == NavMeshAgent::Motion::Walking) _levelWalks[static_cast<std::size_t>(agent._level)] = 1;
  }
  // With time standing still, outside moves and changed sizes have been taken in above, but nobody
  // walks.
  if (deltaTime <= 0.0f) return;
  for (std::size_t level = 0; level < _levels.size(); ++level) {
    // A level where everyone is parked is not stepped at all.
    if (_levelWalks[level]) _levels[level]->crowd().update(deltaTime, nullptr);
  }
  for (std::size_t i = 0; i < _agents.size(); ++i) {
    if (_agents[i]->_motion == NavMeshAgent::Motion::Walking) ReadBack(*_agents[i], deltaTime);
  }
}

void NavigationWorld::ReadBack(NavMeshAgent& agent, float deltaTime) {
  const dtCrowdAgent& crowdAgent =
      *_levels[static_cast<std::size_t>(agent._level)]->crowd().getAgent(agent._crowdIndex);
  // The crowd's own search can still fail after Aim found the target reachable; the trip then ends
  // in the same way.
  if (crowdAgent.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    LogUnreachable(agent, agent._requested);
    StandStill(agent);
    return;
  }
  Transform& transform = agent.transform();
  const Vector3 position = ToVector(crowdAgent.npos);
  agent._velocity = ToVector(crowdAgent.vel);
  Quaternion rotation = transform.rotation();
  const Vector3 heading(agent._velocity.x, 0.0f, agent._velocity.z);
  if (agent.updateRotation && glm::length(heading) > kTurningSpeed) {
    Vector3 forward = transform.forward();
    forward.y = 0.0f;
    // angularSpeed counts degrees per second: 120 over a frame of 0.02 s allows a turn of 2.4
    // degrees. Both directions are level, so the agent turns about the vertical only.
    forward = Math::RotateTowards(forward, heading, agent.angularSpeed * Math::Deg2Rad * deltaTime, 0.0f);
    rotation = Math::LookRotation(forward);
  }
  transform.SetPositionAndRotation(position, rotation);
  // Marks the move as our own, so that Update does not take it for one from outside.
  agent._poseVersion = transform.worldVersion();

  agent._goal = PathIsPending(crowdAgent) ? NavMeshAgent::Goal::Planning : NavMeshAgent::Goal::Travelling;
  if (agent._goal == NavMeshAgent::Goal::Planning) {
    // No arrival is tested while the search runs: the corridor may lead only part of the way, and
    // its end could pass for the destination.
    agent._remaining = kInfinity;
    agent._remainingExact = true;
    return;
  }
  // The crowd looks a few corners ahead: exact once the last one is the end.
  float remaining = 0.0f;
  // From (0, 0, 0) past corners (3, 0, 0) and (3, 0, 4) the sum is 3 + 4 = 7.
  Vector3 from = position;
  for (int i = 0; i < crowdAgent.ncorners; ++i) {
    const Vector3 corner = ToVector(&crowdAgent.cornerVerts[3 * i]);
    remaining += glm::distance(from, corner);
    from = corner;
  }
  const Vector3 corridorEnd = ToVector(crowdAgent.corridor.getTarget());
  const bool exact =
      crowdAgent.ncorners == 0 || (crowdAgent.cornerFlags[crowdAgent.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (exact) {
    // A partial corridor ends short of the destination: the gap counts too.
    remaining += glm::distance(from, corridorEnd) + glm::distance(corridorEnd, agent._destination);
  } else {
    remaining += glm::distance(from, agent._destination);  // at least the straight way is left
  }
  agent._remaining = remaining;
  agent._remainingExact = exact;
  // At most one corner left means a straight run to the end. Avoidance then stays off until the
  // next Walk, and testing _avoiding keeps the parameters from being sent every frame.
  if (agent._avoiding && exact && crowdAgent.ncorners <= 1 && remaining < kFinalApproach) SetAvoiding(agent, false);
  // A stopping distance of 0 counts as 0.05, one of 2 stays 2.
  const float arrival = std::max(agent.stoppingDistance, kArrivalTolerance);
  // An inexact value is never longer than the real way, so above the limit the matter is settled.
  // Below it the whole corridor is measured: a destination 0.3 away behind a wall may still be 12
  // units to walk, and the agent must go on.
  if (agent._remaining > arrival) return;
  MeasureRemaining(agent);
  if (agent._remaining <= arrival) Arrive(agent, agent._remaining);
}

// ---- Log ---------------------------------------------------------------------

void NavigationWorld::LogUnreachable(NavMeshAgent& agent, Vector3 target) {
  // Only the last failed target is remembered: asking for it every frame logs once, while
  // switching between two logs each time.
  if (agent._unreachableLogged && glm::distance(*agent._unreachableLogged, target) <= kSameDestination) return;
  agent._unreachableLogged = target;
  Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "': destination " + Text(target) +
               " cannot be reached; it stays where it is");
}

void NavigationWorld::LogOffMesh(NavMeshAgent& agent) {
  // AddToCrowd clears the mark, so there is one warning for each stay off the mesh.
  if (agent._offMeshLogged) return;
  agent._offMeshLogged = true;
  Log::Warning("NavMeshAgent on '" + agent.gameObject().name() + "' at " + Text(agent.transform().position()) +
               " is not on a navigation mesh; it cannot walk");
}

}  // namespace Platform
