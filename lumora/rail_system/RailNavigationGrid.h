#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "lumora/rail_system/NearestPointIndex.h"
#include "lumora/rail_system/Rail.h"
#include "lumora/rail_system/RailNode.h"
#include "lumora/rail_system/RailRoute.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

class RailNavigationAgent;

// Turns one-way rails into a directed network: wherever rail ends meet within
// `tolerance` it places a junction (RailNode) that knows the rails arriving
// and leaving. Answers the questions of rail vehicles: the nearest junction,
// the rails that lead to a destination and the one to take next, and whether
// another vehicle blocks the way. Vehicles register on the rail they occupy.
//
// Junctions are built by Init and fixed until the next Init; nodes handed out
// stay valid (but stale) after it. A rail destroyed since Init is left out of
// routes and choices. Frame thread only: the route searches share scratch
// memory.
class RailNavigationGrid : public Platform::Component {
 public:
  std::vector<Platform::Ref<Rail>> rails;  // the network, in this order
  bool autoDetectRails = false;            // Init collects `rails` from this object and its active descendants
  float tolerance = 0.1f;                  // [units, > 0] rail ends closer than this share a junction

  void Awake() override { Init(); }

  // Rebuilds every rail's curves and the junctions between them. Rail ends of
  // different junctions must lie at least twice `tolerance` apart. Throws
  // std::invalid_argument (the grid is then empty) for an unset or repeated
  // rail, a tolerance that is not positive, or a rail end that lies near two
  // junctions. Registrations of vehicles are kept.
  void Init();

  // All junctions in creation order.
  const std::vector<std::shared_ptr<const RailNode>>& RailNodes() const { return _railNodes; }
  // The junction with the smallest straight-line distance (the earlier one on
  // a tie); empty when there are none. Looks at the junctions around position only.
  std::shared_ptr<const RailNode> GetNearestRailNode(Platform::Vector3 position) const;
  // The junction at the rail's end (t = 1); empty for a rail outside the grid.
  std::shared_ptr<const RailNode> GetNodeAtEndOfRail(const Rail& rail) const;

  // ---- Routes --------------------------------------------------------------
  // Every rail from whose end the destination can be reached walking forward
  // without passing the source junction, in the order a depth-first walk
  // backwards from the destination discovers them. Includes rails the source
  // cannot reach (harmless: the next-rail choice only looks at the rails
  // leaving the vehicle's junction). Costs the network upstream of the
  // destination.
  std::vector<Rail*> GetRouteRails(const RailNode* source, const RailNode* destination) const;
  // The rail to take from source towards destination: the first rail of
  // routeRails (in its order) that leaves source and carries no vehicle, else
  // the first that leaves source. False with endOfTrackReached when source is
  // the destination or a dead end, false without it when no route rail leaves
  // source.
  bool TryToGetNextRail(const RailNode* source, const RailNode* destination, const std::vector<Rail*>& routeRails,
                        Rail*& nextRail, bool& endOfTrackReached) const;
  // The route from source to destination as a trip keeps it (see RailRoute):
  // the rails of GetRouteRails with their order at every junction. Costs one
  // walk of the network upstream of destination.
  RailRoute GetRoute(const RailNode* source, const RailNode* destination) const;
  // The choice of TryToGetNextRail over the rails of route, in the order
  // GetRouteRails would list them. Costs the rails leaving source.
  bool TryToGetNextRail(const RailNode* source, const RailNode* destination, const RailRoute& route, Rail*& nextRail,
                        bool& endOfTrackReached) const;

  // ---- Vehicles on rails ---------------------------------------------------
  // Appends the agent to the rail's list (twice if registered twice).
  void RegisterOnRail(const Rail* rail, RailNavigationAgent* agent);
  // Removes its first occurrence; nothing when absent.
  void UnregisterFromRail(const Rail* rail, const RailNavigationAgent* agent);
  bool IsRailBusy(const Rail* rail) const;
  // Another vehicle on the rail with progress in [minT, 1] that blocks agent
  // (see ObstacleOnRailList). Costs the vehicles registered on that rail.
  bool IsObstacleOnRail(const Rail& rail, const RailNavigationAgent& agent, float minT, Platform::Vector3 probePosition,
                        float radius, float angle) const;
  // Another vehicle within the last thresholdDistance units of a rail arriving
  // at node (tested with radius) or the first thresholdDistance units of one
  // leaving it (tested with radiusOut).
  bool IsObstacleNearNode(const RailNode& node, const RailNavigationAgent& agent, float thresholdDistance,
                          Platform::Vector3 probePosition, float radius, float radiusOut, float angle) const;
  // Whether a vehicle of list other than agent, with progress in [minT, maxT],
  // lies closer than radius to the probe point and less than angle degrees off
  // agent's forward axis as seen from the probe.
  static bool ObstacleOnRailList(const RailNavigationAgent& agent, float minT, float maxT,
                                 Platform::Vector3 probePosition, float radius, float angle,
                                 const std::vector<RailNavigationAgent*>& list);

  static void Describe(Platform::ComponentFields<RailNavigationGrid>& fields);

 private:
  struct RailEnds;  // the rails' ends while Init builds the junctions

  // A vehicle on a rail with its transform, which every obstacle test of every
  // vehicle around reads first: kept here, it is one read away, not two. A
  // registered vehicle's transform lives as long as the vehicle.
  struct Registration {
    RailNavigationAgent* agent;
    const Platform::Transform* transform;
  };
  using AgentList = std::vector<Registration>;

  // ObstacleOnRailList over any list of vehicles; unpack(entry) gives its vehicle and transform.
  template <class List, class Unpack>
  static bool ObstacleAmong(const RailNavigationAgent& agent, float minT, float maxT, Platform::Vector3 probePosition,
                            float radius, float angle, const List& list, Unpack&& unpack);
  void Clear();
  void CreateNodeIfNotExists(Platform::Vector3 position, RailEnds& ends);
  // The list of the rail at this address (never dereferenced), or nullptr;
  // const or not as grid is.
  template <class Grid>
  static auto ListAt(Grid& grid, const Rail* rail) -> decltype(&grid._agentsOnRail[0]);
  // The vehicles on a live rail, or nullptr when none.
  const AgentList* AgentsOn(const Rail& rail) const;
  // The traffic test near node on the rails arriving (else leaving): visit(rail,
  // agents) for each live one that carries vehicles, in the node's order, until it answers true.
  template <class Visit>
  bool AnyRailAt(const RailNode& node, bool arriving, Visit&& visit) const;
  int JunctionIndex(const RailNode* node) const {
    return node && node->_network == _network && _network != 0 ? node->_index : -1;
  }
  // Visits the route's rails (indices) in discovery order.
  template <class Visit>
  void WalkRoute(int source, int destination, Visit&& visit) const;
  template <class ForEachCandidate>
  bool Choose(const RailNode* source, const RailNode* destination, ForEachCandidate&& forEachCandidate,
              Rail*& nextRail, bool& endOfTrackReached) const;

  std::vector<std::shared_ptr<const RailNode>> _railNodes;
  std::unordered_map<const Rail*, std::shared_ptr<const RailNode>> _railNodesForward;    // at each rail's end
  std::unordered_map<const Rail*, std::shared_ptr<const RailNode>> _railNodesBackwards;  // at each rail's start
  NearestPointIndex _junctionLocator;  // over the junctions' positions, in creation order
  // The vehicles registered on each rail: by index for the network's rails
  // (parallel to _networkRails), by address for other ones (not in `rails`,
  // or not since the last Init). Every obstacle test of every vehicle looks
  // here, so the network's lists are found without a search.
  std::vector<AgentList> _agentsOnRail;
  std::unordered_map<const Rail*, AgentList> _agentsOffNetwork;
  std::unordered_map<const Rail*, std::int32_t> _railIndex;  // the network's rails by address

  // The network as indices for the route walk, built by Init: rail i of
  // _networkRails (`rails` as Init found them) starts at junction
  // _railStart[i]; junction j's incoming rails are
  // _junctionInputRails[_junctionInputStart[j] … _junctionInputStart[j + 1]),
  // its outgoing ones likewise in _junctionOutputRails.
  std::uint64_t _network = 0;  // names this network in the routes made on it, unique among all grids
  std::vector<Platform::Ref<Rail>> _networkRails;
  std::vector<std::int32_t> _railStart;
  std::vector<std::int32_t> _junctionInputStart;
  std::vector<std::int32_t> _junctionInputRails;
  std::vector<std::int32_t> _junctionOutputStart;
  std::vector<std::int32_t> _junctionOutputRails;
  unsigned _maxOutputs = 0;  // the most rails leaving one junction
  // Scratch of the walk: a rail is seen when its mark equals the walk's mark.
  mutable std::vector<std::uint32_t> _railMark;
  mutable std::uint32_t _walkMark = 0;
  mutable std::vector<std::pair<std::int32_t, std::int32_t>> _walkStack;  // junction, next of its inputs to try
  mutable std::vector<unsigned> _routeOutputsFound;  // per junction, while GetRoute walks
  mutable std::vector<std::pair<unsigned, std::int32_t>> _candidates;  // rank and rail, while a choice is made
};

}  // namespace Lumora::RailSystem
