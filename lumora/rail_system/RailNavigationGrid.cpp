/*
 * Joins a set of rails into a network of junctions, works out which rails lead to a destination,
 * picks the next rail at a junction, and tracks which vehicles are on which rail. Init merges rail
 * ends that lie close together into junctions and then flattens the result into index arrays,
 * which the route walk and the obstacle tests read. Vehicle lists belong to rails, not to a
 * network, so they survive a rebuild. The route queries are const but share scratch members
 * (marks, stack, counters, candidates), so two of them must not overlap on one grid.
 */
#include "lumora/rail_system/RailNavigationGrid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "lumora/rail_system/RailNavigationAgent.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::RailSystem {

using Platform::Ref;
using Platform::Vector3;

namespace {
const Platform::ComponentRegistration<RailNavigationGrid> registration("RailNavigationGrid");

// Points in cubes one tolerance wide: everything closer than the tolerance to
// a point lies in the 27 cubes around it, so building the junctions of a big
// network costs its rails, not its rails times its junctions.
class PointBuckets {
 public:
  // The cell must be positive, because CellOf divides by it; Init checks the tolerance before it
  // builds any buckets.
  explicit PointBuckets(float cell) : _cell(cell) {}

  void Add(Vector3 point, std::int32_t index) { _buckets[CellOf(point)].push_back(index); }
  // Calls visit(index) for the points of the cubes around point.
  template <class Visit>
  void ForEachAround(Vector3 point, Visit&& visit) const {
    // The cubes also hold points beyond the tolerance, so the visitor must measure the distance
    // itself. Points arrive cube by cube, not by index, so a caller that needs a fixed order has
    // to sort or take the minimum.
    const Cell centre = CellOf(point);
    for (std::int64_t dx = -1; dx <= 1; ++dx) {
      for (std::int64_t dy = -1; dy <= 1; ++dy) {
        for (std::int64_t dz = -1; dz <= 1; ++dz) {
          // Looks up with find, because operator[] would need a mutable map and leave an empty
          // bucket for each cube asked about.
          const auto found = _buckets.find({centre.x + dx, centre.y + dy, centre.z + dz});
          if (found == _buckets.end()) continue;
          for (std::int32_t index : found->second) visit(index);
        }
      }
    }
  }

 private:
  struct Cell {
    std::int64_t x, y, z;
    bool operator==(const Cell&) const = default;
  };
  struct CellHash {
    // Multiplying between the axes makes the order of the coordinates count, so cells such as
    // (1,2,3) and (3,2,1) tend to hash apart. The unsigned arithmetic may wrap; equality settles
    // collisions.
    std::size_t operator()(const Cell& cell) const {
      std::size_t hash = std::hash<std::int64_t>{}(cell.x);
      hash = hash * 1000003u ^ std::hash<std::int64_t>{}(cell.y);
      return hash * 1000003u ^ std::hash<std::int64_t>{}(cell.z);
    }
  };
  // Rounds down rather than towards zero, so cells have equal width across the origin. With a cell
  // of 0.5, x = 1.3 falls in cell 2 and x = -0.1 in cell -1; truncation would put -0.1 into cell 0
  // as well.
  Cell CellOf(Vector3 point) const {
    const auto axis = [this](float value) {
      const float cell = std::floor(value / _cell);
      return std::isfinite(cell) ? static_cast<std::int64_t>(cell) : std::int64_t{0};  // matches nothing anyway
    };
    return {axis(point.x), axis(point.y), axis(point.z)};
  }

  float _cell;
  std::unordered_map<Cell, std::vector<std::int32_t>, CellHash> _buckets;
};

// Every grid with its junction and rail counts, for --dump-state.
const Platform::StateReportRegistration report("railGrids", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json grids = nlohmann::json::array();
  for (const RailNavigationGrid* grid : world.FindObjectsOfType<RailNavigationGrid>()) {
    // The rail count comes from the editable list, the junction count from the built network, so
    // the two can disagree when the list has changed since Init.
    grids.push_back({{"name", grid->gameObject().name()},
                     {"junctions", grid->RailNodes().size()},
                     {"rails", grid->rails.size()}});
  }
  state["railGrids"] = std::move(grids);
});
}  // namespace

void RailNavigationGrid::Describe(Platform::ComponentFields<RailNavigationGrid>& fields) {
  fields.Field("rails", &RailNavigationGrid::rails)
      .Field("autoDetectRails", &RailNavigationGrid::autoDetectRails)
      .Field("tolerance", &RailNavigationGrid::tolerance);
}

// ---- Junctions ---------------------------------------------------------------

void RailNavigationGrid::Clear() {
  // The registrations stay, by address, until a network takes their rails in again.
  for (const auto& [rail, index] : _railIndex) {
    // Must run before the lists and the index are dropped below. Nothing is overwritten: while a
    // rail is indexed, ListAt sends its registrations to the indexed list, and Init removes the
    // off-network entry when it takes a rail in.
    AgentList& agents = _agentsOnRail[static_cast<std::size_t>(index)];
    if (!agents.empty()) _agentsOffNetwork[rail] = std::move(agents);
  }
  _agentsOnRail.clear();
  _railIndex.clear();
  // Zero stands for "no network". The rails keep their old stamps, so AgentsOn also tests for zero
  // before it uses a stamp as an index into the emptied lists.
  _network = 0;
  _railNodes.clear();
  _railNodesForward.clear();
  _railNodesBackwards.clear();
  _railStart.clear();
  _junctionInputStart.clear();
  _junctionInputRails.clear();
  _junctionOutputStart.clear();
  _junctionOutputRails.clear();
  _maxOutputs = 0;
  _networkRails.clear();
  _railMark.clear();
  _junctionLocator = NearestPointIndex();
}

// Scratch data for a single Init. A rail's index is its position in both vectors, so Add has to be
// called in the order of the rail list.
struct RailNavigationGrid::RailEnds {
  explicit RailEnds(float tolerance) : startBuckets(tolerance), endBuckets(tolerance), junctionBuckets(tolerance) {}
  void Add(std::int32_t rail, Vector3 start, Vector3 end) {
    starts.push_back(start);
    ends.push_back(end);
    startBuckets.Add(start, rail);
    endBuckets.Add(end, rail);
  }

  std::vector<Vector3> starts;  // of rail i at t = 0, as it answers now
  std::vector<Vector3> ends;    // at t = 1
  PointBuckets startBuckets;
  PointBuckets endBuckets;
  // Starts empty and grows as CreateNodeIfNotExists adds junctions, while the other two are
  // complete before the first junction is made.
  PointBuckets junctionBuckets;
};

// Rebuilds everything from the rail list. The old network is dropped first, so an empty list or a
// rejected setting leaves the grid without a network, with its vehicles still registered by rail
// address.
void RailNavigationGrid::Init() {
  Clear();
  if (autoDetectRails) {
    // With detection on, the found children replace whatever was listed before.
    rails.clear();
    for (Rail* rail : gameObject().GetComponentsInChildren<Rail>()) rails.emplace_back(rail);
  }
  if (rails.empty()) return;
  const std::string where = "navigation grid '" + gameObject().name() + "'";
  // Written as a negated comparison so that NaN is rejected too: NaN > 0 is false.
  if (!(tolerance > 0.0f)) throw std::invalid_argument(where + ": tolerance must be positive");
  // A repeated rail would otherwise fail later in CreateNodeIfNotExists, where its second entry
  // looks like an end shared by two junctions and gives a misleading message.
  std::unordered_set<const Rail*> seen;
  for (std::size_t i = 0; i < rails.size(); ++i) {
    const Rail* rail = rails[i].Get();
    if (!rail) throw std::invalid_argument(where + ": rails[" + std::to_string(i) + "] is not set");
    if (!seen.insert(rail).second) {
      throw std::invalid_argument(where + ": rail '" + rail->gameObject().name() + "' is listed twice");
    }
  }

  // One counter for all grids, starting at 1, so each build gets its own number. Junctions, rails
  // and routes carry it, which shows whether an index stored in them belongs to the current
  // network.
  static std::atomic<std::uint64_t> networks{0};
  _network = ++networks;
  RailEnds ends(tolerance);
  // All ends are collected before any junction is made, because a new junction gathers its rails
  // from the whole list at once. The curves are recreated first, so the sampled ends belong to the
  // rebuilt curves.
  for (std::size_t i = 0; i < rails.size(); ++i) {
    rails[i]->RecreateBezierCurves();
    ends.Add(static_cast<std::int32_t>(i), rails[i]->GetPosition(0.0f), rails[i]->GetPosition(1.0f));
  }
  try {
    // Junctions are numbered in the order their ends turn up. For rail 0 from A to B and rail 1
    // from B to C, the ends A, B, B, C give junctions 0, 1 and 2; the second B finds junction 1
    // and adds nothing.
    for (std::size_t i = 0; i < rails.size(); ++i) {
      CreateNodeIfNotExists(ends.starts[i], ends);
      CreateNodeIfNotExists(ends.ends[i], ends);
    }
  } catch (...) {
    // Drops the half-built junctions and the network number. The rail index is still empty here,
    // so the waiting registrations are not touched.
    Clear();
    throw;
  }

  // The same network as indices, for the route walk and the traffic.
  for (std::size_t i = 0; i < rails.size(); ++i) {
    // The junction loop below reads these indices, so the rails have to be stamped first. A rail
    // shared by two grids keeps the stamp of the last build; the address index covers the other
    // grid.
    Rail& rail = *rails[i];
    rail._network = _network;
    rail._networkIndex = static_cast<std::int32_t>(i);
    _railIndex.emplace(&rail, static_cast<std::int32_t>(i));
  }
  _agentsOnRail.resize(rails.size());
  for (const auto& node : _railNodes) {
    // Junction j owns the entries from start[j] up to, but not including, start[j + 1]. With rail
    // 0 from A to B and rail 1 from B to C, the input starts are 0, 0, 1, 2 over the list 0, 1,
    // and the output starts are 0, 1, 2, 2 over the list 0, 1.
    _junctionInputStart.push_back(static_cast<std::int32_t>(_junctionInputRails.size()));
    for (const Ref<Rail>& input : node->Inputs) _junctionInputRails.push_back(input->_networkIndex);
    _junctionOutputStart.push_back(static_cast<std::int32_t>(_junctionOutputRails.size()));
    for (const Ref<Rail>& output : node->Outputs) _junctionOutputRails.push_back(output->_networkIndex);
    _maxOutputs = std::max(_maxOutputs, static_cast<unsigned>(node->Outputs.size()));
  }
  // The closing entries give the last junction an end to its range, so readers can use start[j +
  // 1] without a special case.
  _junctionInputStart.push_back(static_cast<std::int32_t>(_junctionInputRails.size()));
  _junctionOutputStart.push_back(static_cast<std::int32_t>(_junctionOutputRails.size()));
  _railStart.resize(rails.size());
  // A rail starts at the junction that lists it as an output, which is what the backwards table
  // holds. WalkRoute uses this to step from a rail to the junction before it.
  for (std::size_t i = 0; i < rails.size(); ++i) _railStart[i] = _railNodesBackwards.at(rails[i].Get())->_index;
  std::vector<Vector3> positions;
  for (const auto& node : _railNodes) positions.push_back(node->Position);
  _junctionLocator = NearestPointIndex(std::move(positions));
  // A copy, because the public list can be edited after Init while the indices still refer to this
  // order.
  _networkRails = rails;
  _railMark.assign(rails.size(), 0);
  _walkMark = 0;
  _routeOutputsFound.assign(_railNodes.size(), 0);
  // Brings back the vehicles registered before this build. The new lists are still empty, so the
  // move loses nothing; rails outside the network keep their entry for a later build.
  for (auto entry = _agentsOffNetwork.begin(); entry != _agentsOffNetwork.end();) {
    const auto found = _railIndex.find(entry->first);
    if (found == _railIndex.end()) {
      ++entry;
      continue;
    }
    _agentsOnRail[static_cast<std::size_t>(found->second)] = std::move(entry->second);
    entry = _agentsOffNetwork.erase(entry);
  }
}

// Makes a junction at position unless one is already near. A new junction takes in every rail end
// within the tolerance, including ends whose turn has not come yet; those later find this junction
// and return early.
void RailNavigationGrid::CreateNodeIfNotExists(Vector3 position, RailEnds& ends) {
  // The first junction, in creation order, closer than the tolerance.
  std::int32_t existing = -1;
  ends.junctionBuckets.ForEachAround(position, [&](std::int32_t junction) {
    // The buckets are not visited in creation order, so the lowest index is kept explicitly.
    if ((existing < 0 || junction < existing) &&
        glm::distance(_railNodes[static_cast<std::size_t>(junction)]->Position, position) < tolerance) {
      existing = junction;
    }
  });
  if (existing >= 0) return;
  // The rails ending and starting here, in the order of `rails`.
  const auto connected = [&](const PointBuckets& buckets, const std::vector<Vector3>& points) {
    std::vector<std::int32_t> found;
    buckets.ForEachAround(position, [&](std::int32_t rail) {
      if (glm::distance(points[static_cast<std::size_t>(rail)], position) < tolerance) found.push_back(rail);
    });
    // Restores list order after the cube-by-cube search; the order in which WalkRoute finds rails,
    // and with it the preference between branches, depends on it.
    std::sort(found.begin(), found.end());
    std::vector<Ref<Rail>> result;
    for (std::int32_t rail : found) result.push_back(rails[static_cast<std::size_t>(rail)]);
    return result;
  };
  std::vector<Ref<Rail>> inputs = connected(ends.endBuckets, ends.ends);
  std::vector<Ref<Rail>> outputs = connected(ends.startBuckets, ends.starts);
  auto node = std::make_shared<RailNode>(position, inputs, outputs);
  node->_network = _network;
  node->_index = static_cast<std::int32_t>(_railNodes.size());
  // A rail may have one junction at each end, and emplace refuses a second. With a tolerance of 1
  // and rail ends at x = 0, 0.8 and 1.6, taken in that order, the junction at 0 claims 0.8; the
  // end at 1.6 is too far from it, opens its own junction and claims 0.8 again, which throws.
  const auto record = [&](std::unordered_map<const Rail*, std::shared_ptr<const RailNode>>& table, const Rail* rail) {
    if (!table.emplace(rail, node).second) {
      throw std::invalid_argument("navigation grid '" + gameObject().name() + "': an end of rail '" +
                                  rail->gameObject().name() +
                                  "' lies near two junctions (keep junctions at least twice the tolerance apart)");
    }
  };
  // Forward maps a rail to the junction at its end, backwards to the one at its start.
  for (const Ref<Rail>& rail : inputs) record(_railNodesForward, rail.Get());
  for (const Ref<Rail>& rail : outputs) record(_railNodesBackwards, rail.Get());
  ends.junctionBuckets.Add(position, static_cast<std::int32_t>(_railNodes.size()));
  _railNodes.push_back(std::move(node));
}

std::shared_ptr<const RailNode> RailNavigationGrid::GetNearestRailNode(Vector3 position) const {
  const std::int32_t nearest = _junctionLocator.Nearest(position);
  return nearest < 0 ? nullptr : _railNodes[static_cast<std::size_t>(nearest)];
}

// Looks up by address and gives null for a rail that is not in the current network.
std::shared_ptr<const RailNode> RailNavigationGrid::GetNodeAtEndOfRail(const Rail& rail) const {
  const auto found = _railNodesForward.find(&rail);
  return found == _railNodesForward.end() ? nullptr : found->second;
}

// ---- Routes ------------------------------------------------------------------

template <class Visit>
void RailNavigationGrid::WalkRoute(int source, int destination, Visit&& visit) const {
  // Depth first, backwards from the destination, never through the source:
  // the recursion "for each incoming rail not yet listed: list it, then walk
  // on from its start", kept on an explicit stack so deep networks cannot
  // overflow the call stack.
  if (destination < 0 || destination == source) return;
  // Raising the mark makes all marks of earlier walks stale without clearing them. When the
  // counter wraps to 0, old marks could match again, so they are cleared and counting restarts at
  // 1.
  if (++_walkMark == 0) {
    std::fill(_railMark.begin(), _railMark.end(), 0u);
    _walkMark = 1;
  }
  _walkStack.clear();
  _walkStack.emplace_back(destination, _junctionInputStart[static_cast<std::size_t>(destination)]);
  while (!_walkStack.empty()) {
    // These refer to the entry on top of the stack. Adding an entry can move the storage, so next
    // is advanced before the push and neither name is used after it.
    auto& [junction, next] = _walkStack.back();
    if (next == _junctionInputStart[static_cast<std::size_t>(junction) + 1]) {
      _walkStack.pop_back();
      continue;
    }
    const std::int32_t rail = _junctionInputRails[static_cast<std::size_t>(next++)];
    auto& mark = _railMark[static_cast<std::size_t>(rail)];
    // Each rail is listed at most once per walk, which also ends the walk on loops.
    if (mark == _walkMark) continue;
    mark = _walkMark;
    visit(rail);
    const std::int32_t start = _railStart[static_cast<std::size_t>(rail)];
    // Stopping at the source keeps out rails that only lead into it. For rails 0: A to B, 1: A to
    // C, 2: B to D, 3: C to D, a walk from A to D visits 2, 0, 3, 1.
    if (start != source) _walkStack.emplace_back(start, _junctionInputStart[static_cast<std::size_t>(start)]);
  }
}

// Gives the rails in the order of the walk, from the destination backwards, and not in driving
// order. Rails that no longer exist are left out.
std::vector<Rail*> RailNavigationGrid::GetRouteRails(const RailNode* source, const RailNode* destination) const {
  std::vector<Rail*> route;
  WalkRoute(JunctionIndex(source), JunctionIndex(destination), [&](std::int32_t rail) {
    if (Rail* live = _networkRails[static_cast<std::size_t>(rail)].Get()) route.push_back(live);
  });
  return route;
}

RailRoute RailNavigationGrid::GetRoute(const RailNode* source, const RailNode* destination) const {
  const int to = JunctionIndex(destination);
  if (to < 0) return {};
  RailRoute route(_network, _networkRails.size(), _maxOutputs);
  // Each rail's place among those leaving its junction, counted as the walk finds them.
  std::fill(_routeOutputsFound.begin(), _routeOutputsFound.end(), 0u);
  WalkRoute(JunctionIndex(source), to, [&](std::int32_t rail) {
    const auto from = static_cast<std::size_t>(_railStart[static_cast<std::size_t>(rail)]);
    // Ranks start at 1, as 0 means the rail is not on the route. In the example of four rails at
    // WalkRoute, rail 0 gets rank 1 and rail 1 rank 2 at A, so a vehicle there tries rail 0 first
    // and rail 1 when 0 is busy.
    route.SetRank(static_cast<std::size_t>(rail), ++_routeOutputsFound[from]);
  });
  return route;
}

// Takes the first free candidate. The source of candidates calls offer for each one and must stop
// when it returns false. A false result with endOfTrackReached set means the destination or a
// junction without outgoing rails; a false result without it means no candidate was offered, so no
// route leads on from here.
template <class ForEachCandidate>
bool RailNavigationGrid::Choose(const RailNode* source, const RailNode* destination,
                                ForEachCandidate&& forEachCandidate, Rail*& nextRail,
                                bool& endOfTrackReached) const {
  nextRail = nullptr;
  endOfTrackReached = false;
  if (source == destination || !source || source->Outputs.empty()) {
    endOfTrackReached = true;
    return false;
  }
  Rail* first = nullptr;
  forEachCandidate([&](Rail* candidate) {
    if (!first) first = candidate;
    if (IsRailBusy(candidate)) return true;
    nextRail = candidate;
    return false;
  });
  if (!nextRail) nextRail = first;  // all busy: the first one anyway
  return nextRail != nullptr;
}

bool RailNavigationGrid::TryToGetNextRail(const RailNode* source, const RailNode* destination,
                                          const std::vector<Rail*>& routeRails, Rail*& nextRail,
                                          bool& endOfTrackReached) const {
  return Choose(
      source, destination,
      [&](auto&& offer) {
        for (Rail* rail : routeRails) {
          const bool leavesSource = std::any_of(source->Outputs.begin(), source->Outputs.end(),
                                                [rail](const Ref<Rail>& output) { return output.Get() == rail; });
          // The null test matters: a null entry would equal an output whose rail is gone and be
          // offered as a candidate.
          if (rail && leavesSource && !offer(rail)) return;
        }
      },
      nextRail, endOfTrackReached);
}

bool RailNavigationGrid::TryToGetNextRail(const RailNode* source, const RailNode* destination,
                                          const RailRoute& route, Rail*& nextRail, bool& endOfTrackReached) const {
  return Choose(
      source, destination,
      [&](auto&& offer) {
        const int from = JunctionIndex(source);
        // Indices of another network would name the wrong rails, so a stale route offers nothing
        // and the choice fails without reporting the end of the track.
        if (from < 0 || route.network() != _network) return;
        // The route rails leaving source, in the order the route search found them.
        _candidates.clear();
        for (std::int32_t i = _junctionOutputStart[static_cast<std::size_t>(from)];
             i < _junctionOutputStart[static_cast<std::size_t>(from) + 1]; ++i) {
          const std::int32_t rail = _junctionOutputRails[static_cast<std::size_t>(i)];
          if (const unsigned rank = route.Rank(static_cast<std::size_t>(rail))) _candidates.emplace_back(rank, rail);
        }
        // Pairs compare by rank first, and ranks are distinct among the rails leaving one
        // junction, so this is the order in which the walk found them.
        std::sort(_candidates.begin(), _candidates.end());
        for (const auto& [rank, rail] : _candidates) {
          Rail* live = _networkRails[static_cast<std::size_t>(rail)].Get();
          if (live && !offer(live)) return;
        }
      },
      nextRail, endOfTrackReached);
}

// ---- Vehicles ----------------------------------------------------------------

namespace {
constexpr auto VehicleOf = [](const auto& entry) { return std::pair{entry.agent, entry.transform}; };
}  // namespace

// Written once for const and mutable grids; the return type follows the constness of the grid. A
// rail in the network yields its list even when empty, another rail yields null until something is
// registered on it.
template <class Grid>
auto RailNavigationGrid::ListAt(Grid& grid, const Rail* rail) -> decltype(&grid._agentsOnRail[0]) {
  if (const auto found = grid._railIndex.find(rail); found != grid._railIndex.end()) {
    return &grid._agentsOnRail[static_cast<std::size_t>(found->second)];
  }
  const auto found = grid._agentsOffNetwork.find(rail);
  return found == grid._agentsOffNetwork.end() ? nullptr : &found->second;
}

void RailNavigationGrid::RegisterOnRail(const Rail* rail, RailNavigationAgent* agent) {
  AgentList* agents = ListAt(*this, rail);
  // Also covers vehicles that register before the network is built; Init moves them over.
  if (!agents) agents = &_agentsOffNetwork[rail];
  agents->push_back({agent, agent ? &agent->transform() : nullptr});
}

// Removes one entry per call, so a vehicle registered twice on a rail needs two calls. An unknown
// rail or vehicle is ignored.
void RailNavigationGrid::UnregisterFromRail(const Rail* rail, const RailNavigationAgent* agent) {
  AgentList* agents = ListAt(*this, rail);
  if (!agents) return;
  const auto at = std::find_if(agents->begin(), agents->end(),
                               [agent](const Registration& entry) { return entry.agent == agent; });
  if (at != agents->end()) agents->erase(at);
}

// Returns null for an empty list as well as a missing one, so callers test only the pointer. The
// stamp on the rail saves a hash lookup in the common case.
const RailNavigationGrid::AgentList* RailNavigationGrid::AgentsOn(const Rail& rail) const {
  const AgentList* agents = nullptr;
  if (rail._network == _network && _network != 0) {
    agents = &_agentsOnRail[static_cast<std::size_t>(rail._networkIndex)];
  } else if (const auto indexed = _railIndex.find(&rail); indexed != _railIndex.end()) {
    agents = &_agentsOnRail[static_cast<std::size_t>(indexed->second)];  // the rail is in another grid's network too
  } else if (const auto found = _agentsOffNetwork.find(&rail); found != _agentsOffNetwork.end()) {
    agents = &found->second;
  }
  return agents && !agents->empty() ? agents : nullptr;
}

// Uses the rail only as a key, unlike AgentsOn, which reads its stamp. An emptied off-network list
// can remain, hence the test for empty.
bool RailNavigationGrid::IsRailBusy(const Rail* rail) const {
  const AgentList* agents = ListAt(*this, rail);
  return agents && !agents->empty();
}

bool RailNavigationGrid::IsObstacleOnRail(const Rail& rail, const RailNavigationAgent& agent, float minT,
                                          Vector3 probePosition, float radius, float angle) const {
  const AgentList* agents = AgentsOn(rail);
  return agents && ObstacleAmong(agent, minT, 1.0f, probePosition, radius, angle, *agents, VehicleOf);
}

// Visits the occupied rails on one side of the junction and stops as soon as visit returns true.
template <class Visit>
bool RailNavigationGrid::AnyRailAt(const RailNode& node, bool arriving, Visit&& visit) const {
  const int junction = JunctionIndex(&node);
  if (junction < 0) {
    // A junction of an older network: its rails as it names them.
    for (const Ref<Rail>& ref : arriving ? node.Inputs : node.Outputs) {
      const Rail* rail = ref.Get();
      const AgentList* agents = rail ? AgentsOn(*rail) : nullptr;
      if (agents && visit(*rail, *agents)) return true;
    }
    return false;
  }
  const std::vector<std::int32_t>& start = arriving ? _junctionInputStart : _junctionOutputStart;
  const std::vector<std::int32_t>& list = arriving ? _junctionInputRails : _junctionOutputRails;
  for (std::int32_t i = start[static_cast<std::size_t>(junction)]; i < start[static_cast<std::size_t>(junction) + 1];
       ++i) {
    const auto index = static_cast<std::size_t>(list[static_cast<std::size_t>(i)]);
    // Most rails carry no vehicle: the rail itself is looked at only when one does.
    const AgentList& agents = _agentsOnRail[index];
    if (agents.empty()) continue;
    const Rail* rail = _networkRails[index].Get();
    if (rail && visit(*rail, agents)) return true;
  }
  return false;
}

// Turns the distance into a share of each rail's length. With a threshold of 3 on a rail 20 long,
// arriving vehicles count from t = 0.85 and leaving ones up to t = 0.15; on a rail shorter than 3
// the whole rail counts. Leaving rails use their own radius and are checked only when no arriving
// vehicle is in the way.
bool RailNavigationGrid::IsObstacleNearNode(const RailNode& node, const RailNavigationAgent& agent,
                                            float thresholdDistance, Vector3 probePosition, float radius,
                                            float radiusOut, float angle) const {
  const bool arriving = AnyRailAt(node, true, [&](const Rail& rail, const AgentList& agents) {
    return ObstacleAmong(agent, 1.0f - thresholdDistance / rail.CurveLength(), 1.0f, probePosition, radius, angle,
                         agents, VehicleOf);
  });
  return arriving || AnyRailAt(node, false, [&](const Rail& rail, const AgentList& agents) {
           return ObstacleAmong(agent, 0.0f, thresholdDistance / rail.CurveLength(), probePosition, radiusOut, angle,
                                agents, VehicleOf);
         });
}

template <class List, class Unpack>
bool RailNavigationGrid::ObstacleAmong(const RailNavigationAgent& agent, float minT, float maxT, Vector3 probePosition,
                                       float radius, float angle, const List& list, Unpack&& unpack) {
  for (const auto& entry : list) {
    const auto [other, transform] = unpack(entry);
    // The asking vehicle can be registered on the rail being searched and must not block itself.
    if (other == &agent) continue;
    // The distance first: it rules out most.
    const Vector3 offset = transform->position() - probePosition;
    if (!(glm::length(offset) < radius)) continue;
    const float t = other->GetCurrentT();
    if (t < minT || t > maxT) continue;
    // The direction is measured from the probe point, not from the vehicle. With a radius of 3 and
    // a half-angle of 90, a vehicle 2 units ahead of the probe counts, while one 2 units behind
    // it, at 180, does not.
    if (Platform::Math::Angle(agent.transform().forward(), offset) < angle) return true;
  }
  return false;
}

// The same test for a plain list of vehicles. The transform is fetched from each entry before
// anything is compared, so the list must not contain null.
bool RailNavigationGrid::ObstacleOnRailList(const RailNavigationAgent& agent, float minT, float maxT,
                                            Vector3 probePosition, float radius, float angle,
                                            const std::vector<RailNavigationAgent*>& list) {
  return ObstacleAmong(agent, minT, maxT, probePosition, radius, angle, list, [](const RailNavigationAgent* other) {
    return std::pair{other, &other->transform()};
  });
}

}  // namespace Lumora::RailSystem
