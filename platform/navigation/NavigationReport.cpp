// The "navigation" section of the state dump: the meshes and every agent.

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"

namespace Platform {

namespace {

nlohmann::json ToJson(Vector3 p) { return nlohmann::json::array({p.x, p.y, p.z}); }

// Left out for a world without navigation.
const StateReportRegistration report("navigation", [](const World& world, nlohmann::json& state) {
  const NavigationWorld& navigation = world.GetNavigation();
  if (navigation.levelCount() == 0 && navigation.agents().empty()) return;
  nlohmann::json levels = nlohmann::json::array();
  for (int i = 0; i < navigation.levelCount(); ++i) {
    levels.push_back({{"height", navigation.levelHeight(i)}, {"polygons", navigation.polygonCount(i)}});
  }
  nlohmann::json agents = nlohmann::json::array();
  for (const NavMeshAgent* agent : navigation.agents()) {
    const float remaining = agent->remainingDistance();
    agents.push_back({{"name", agent->gameObject().name()},
                      {"position", ToJson(agent->transform().position())},
                      {"destination", ToJson(agent->destination())},
                      {"remainingDistance", std::isinf(remaining) ? nlohmann::json() : nlohmann::json(remaining)},
                      {"stopped", agent->isStopped()}});
  }
  // The build time is left out: a dump holds only what the same run gives again.
  state["navigation"] = {{"mesh", {{"levels", std::move(levels)}}},
                         {"avoidanceQuality", std::string(EnumName(navigation.avoidanceQuality()))},
                         {"agents", std::move(agents)}};
});

}  // namespace

}  // namespace Platform
