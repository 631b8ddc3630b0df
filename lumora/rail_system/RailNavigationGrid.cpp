#include "lumora/rail_system/RailNavigationGrid.h"

#include <algorithm>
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

// Every grid with its junction and rail counts, for --dump-state.
const Platform::StateReportRegistration report("railGrids", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json grids = nlohmann::json::array();
  for (const RailNavigationGrid* grid : world.FindObjectsOfType<RailNavigationGrid>()) {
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
  _railNodes.clear();
  _railNodesForward.clear();
  _railNodesBackwards.clear();
  _railStart.clear();
  _junctionInputs.clear();
  _junctionIndex.clear();
  _networkRails.clear();
  _railMark.clear();
}

void RailNavigationGrid::Init() {
  Clear();
  if (autoDetectRails) {
    rails.clear();
    for (Rail* rail : gameObject().GetComponentsInChildren<Rail>()) rails.emplace_back(rail);
  }
  if (rails.empty()) return;
  const std::string where = "navigation grid '" + gameObject().name() + "'";
  if (!(tolerance > 0.0f)) throw std::invalid_argument(where + ": tolerance must be positive");
  std::unordered_set<const Rail*> seen;
  for (std::size_t i = 0; i < rails.size(); ++i) {
    const Rail* rail = rails[i].Get();
    if (!rail) throw std::invalid_argument(where + ": rails[" + std::to_string(i) + "] is not set");
    if (!seen.insert(rail).second) {
      throw std::invalid_argument(where + ": rail '" + rail->gameObject().name() + "' is listed twice");
    }
  }

  std::vector<Vector3> starts;
  std::vector<Vector3> ends;
  starts.reserve(rails.size());
  ends.reserve(rails.size());
  for (const Ref<Rail>& rail : rails) {
    rail->RecreateBezierCurves();
    starts.push_back(rail->GetPosition(0.0f));
    ends.push_back(rail->GetPosition(1.0f));
  }
  try {
    for (std::size_t i = 0; i < rails.size(); ++i) {
      CreateNodeIfNotExists(starts[i], starts, ends);
      CreateNodeIfNotExists(ends[i], starts, ends);
    }
  } catch (...) {
    Clear();
    throw;
  }

  // The same network as indices, for the route walk.
  std::unordered_map<const Rail*, std::int32_t> railIndex;
  for (std::size_t i = 0; i < rails.size(); ++i) railIndex.emplace(rails[i].Get(), static_cast<std::int32_t>(i));
  for (std::size_t j = 0; j < _railNodes.size(); ++j) {
    _junctionIndex.emplace(_railNodes[j].get(), static_cast<std::int32_t>(j));
  }
  _junctionInputs.resize(_railNodes.size());
  for (std::size_t j = 0; j < _railNodes.size(); ++j) {
    for (const Ref<Rail>& input : _railNodes[j]->Inputs) _junctionInputs[j].push_back(railIndex.at(input.Get()));
  }
  _railStart.resize(rails.size());
  for (std::size_t i = 0; i < rails.size(); ++i) {
    _railStart[i] = _junctionIndex.at(_railNodesBackwards.at(rails[i].Get()).get());
  }
  _networkRails = rails;
  _railMark.assign(rails.size(), 0);
  _walkMark = 0;
}

void RailNavigationGrid::CreateNodeIfNotExists(Vector3 position, const std::vector<Vector3>& starts,
                                               const std::vector<Vector3>& ends) {
  for (const auto& node : _railNodes) {
    if (glm::distance(node->Position, position) < tolerance) return;
  }
  std::vector<Ref<Rail>> inputs;
  std::vector<Ref<Rail>> outputs;
  for (std::size_t i = 0; i < rails.size(); ++i) {
    if (glm::distance(ends[i], position) < tolerance) inputs.push_back(rails[i]);
    if (glm::distance(starts[i], position) < tolerance) outputs.push_back(rails[i]);
  }
  auto node = std::make_shared<const RailNode>(position, inputs, outputs);
  const auto record = [&](std::unordered_map<const Rail*, std::shared_ptr<const RailNode>>& table, const Rail* rail) {
    if (!table.emplace(rail, node).second) {
      throw std::invalid_argument("navigation grid '" + gameObject().name() + "': an end of rail '" +
                                  rail->gameObject().name() +
                                  "' lies near two junctions (keep junctions at least twice the tolerance apart)");
    }
  };
  for (const Ref<Rail>& rail : inputs) record(_railNodesForward, rail.Get());
  for (const Ref<Rail>& rail : outputs) record(_railNodesBackwards, rail.Get());
  _railNodes.push_back(std::move(node));
}

std::shared_ptr<const RailNode> RailNavigationGrid::GetNearestRailNode(Vector3 position) const {
  std::shared_ptr<const RailNode> nearest;
  float best = 0.0f;
  for (const auto& node : _railNodes) {
    const float distance = glm::distance(node->Position, position);
    if (!nearest || distance < best) {
      nearest = node;
      best = distance;
    }
  }
  return nearest;
}

std::shared_ptr<const RailNode> RailNavigationGrid::GetNodeAtEndOfRail(const Rail& rail) const {
  const auto found = _railNodesForward.find(&rail);
  return found == _railNodesForward.end() ? nullptr : found->second;
}

int RailNavigationGrid::JunctionIndex(const RailNode* node) const {
  if (!node) return -1;
  const auto found = _junctionIndex.find(node);
  return found == _junctionIndex.end() ? -1 : found->second;
}

// ---- Routes ------------------------------------------------------------------

template <class Visit>
void RailNavigationGrid::WalkRoute(int source, int destination, Visit&& visit) const {
  // Depth first, backwards from the destination, never through the source:
  // the recursion "for each incoming rail not yet listed: list it, then walk
  // on from its start", kept on an explicit stack so deep networks cannot
  // overflow the call stack.
  if (destination < 0 || destination == source) return;
  if (++_walkMark == 0) {
    std::fill(_railMark.begin(), _railMark.end(), 0u);
    _walkMark = 1;
  }
  _walkStack.clear();
  _walkStack.emplace_back(destination, 0);
  while (!_walkStack.empty()) {
    auto& [junction, next] = _walkStack.back();
    const std::vector<std::int32_t>& inputs = _junctionInputs[static_cast<std::size_t>(junction)];
    if (next == inputs.size()) {
      _walkStack.pop_back();
      continue;
    }
    const std::int32_t rail = inputs[next++];
    auto& mark = _railMark[static_cast<std::size_t>(rail)];
    if (mark == _walkMark) continue;
    mark = _walkMark;
    if (!visit(rail)) return;
    const std::int32_t start = _railStart[static_cast<std::size_t>(rail)];
    if (start != source) _walkStack.emplace_back(start, 0);
  }
}

std::vector<Rail*> RailNavigationGrid::GetRouteRails(const RailNode* source, const RailNode* destination) const {
  std::vector<Rail*> route;
  WalkRoute(JunctionIndex(source), JunctionIndex(destination), [&](std::int32_t rail) {
    if (Rail* live = _networkRails[static_cast<std::size_t>(rail)].Get()) route.push_back(live);
    return true;
  });
  return route;
}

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
          if (rail && leavesSource && !offer(rail)) return;
        }
      },
      nextRail, endOfTrackReached);
}

bool RailNavigationGrid::TryToGetNextRailOnRoute(const RailNode* source, const RailNode* routeStart,
                                                 const RailNode* destination, Rail*& nextRail,
                                                 bool& endOfTrackReached) const {
  return Choose(
      source, destination,
      [&](auto&& offer) {
        const std::int32_t from = JunctionIndex(source);
        if (from < 0) return;
        std::size_t unseenOutputs = source->Outputs.size();
        WalkRoute(JunctionIndex(routeStart), JunctionIndex(destination), [&](std::int32_t rail) {
          if (_railStart[static_cast<std::size_t>(rail)] != from) return true;
          --unseenOutputs;
          Rail* live = _networkRails[static_cast<std::size_t>(rail)].Get();
          if (live && !offer(live)) return false;
          return unseenOutputs > 0;  // no later rail can leave the source
        });
      },
      nextRail, endOfTrackReached);
}

// ---- Vehicles ----------------------------------------------------------------

void RailNavigationGrid::RegisterOnRail(const Rail* rail, RailNavigationAgent* agent) {
  _agentsByRail[rail].push_back(agent);
}

void RailNavigationGrid::UnregisterFromRail(const Rail* rail, const RailNavigationAgent* agent) {
  const auto found = _agentsByRail.find(rail);
  if (found == _agentsByRail.end()) return;
  std::vector<RailNavigationAgent*>& agents = found->second;
  const auto at = std::find(agents.begin(), agents.end(), agent);
  if (at != agents.end()) agents.erase(at);
}

const std::vector<RailNavigationAgent*>* RailNavigationGrid::AgentsOn(const Rail* rail) const {
  const auto found = _agentsByRail.find(rail);
  return found == _agentsByRail.end() || found->second.empty() ? nullptr : &found->second;
}

bool RailNavigationGrid::IsRailBusy(const Rail* rail) const { return AgentsOn(rail) != nullptr; }

bool RailNavigationGrid::IsObstacleOnRail(const Rail& rail, const RailNavigationAgent& agent, float minT,
                                          Vector3 probePosition, float radius, float angle) const {
  const std::vector<RailNavigationAgent*>* agents = AgentsOn(&rail);
  return agents && ObstacleOnRailList(agent, minT, 1.0f, probePosition, radius, angle, *agents);
}

bool RailNavigationGrid::IsObstacleNearNode(const RailNode& node, const RailNavigationAgent& agent,
                                            float thresholdDistance, Vector3 probePosition, float radius,
                                            float radiusOut, float angle) const {
  for (const Ref<Rail>& input : node.Inputs) {
    const Rail* rail = input.Get();
    const std::vector<RailNavigationAgent*>* agents = rail ? AgentsOn(rail) : nullptr;
    if (agents && ObstacleOnRailList(agent, 1.0f - thresholdDistance / rail->CurveLength(), 1.0f, probePosition,
                                     radius, angle, *agents)) {
      return true;
    }
  }
  for (const Ref<Rail>& output : node.Outputs) {
    const Rail* rail = output.Get();
    const std::vector<RailNavigationAgent*>* agents = rail ? AgentsOn(rail) : nullptr;
    if (agents && ObstacleOnRailList(agent, 0.0f, thresholdDistance / rail->CurveLength(), probePosition, radiusOut,
                                     angle, *agents)) {
      return true;
    }
  }
  return false;
}

bool RailNavigationGrid::ObstacleOnRailList(const RailNavigationAgent& agent, float minT, float maxT,
                                            Vector3 probePosition, float radius, float angle,
                                            const std::vector<RailNavigationAgent*>& list) {
  const Vector3 forward = agent.transform().forward();
  for (const RailNavigationAgent* other : list) {
    if (other == &agent) continue;
    const float t = other->GetCurrentT();
    if (t < minT || t > maxT) continue;
    const Vector3 offset = other->transform().position() - probePosition;
    if (!(glm::length(offset) < radius)) continue;
    if (Platform::Math::Angle(forward, offset) < angle) return true;
  }
  return false;
}

}  // namespace Lumora::RailSystem
