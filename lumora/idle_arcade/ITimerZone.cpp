/*
 * Adds the name, type and timer state of the world's timer zones to the state report.
 */
#include "lumora/idle_arcade/ITimerZone.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"

namespace Lumora::IdleArcade {

namespace {
const Platform::StateReportRegistration report("timerZones", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json zones = nlohmann::json::array();
  for (const ITimerZone* zone : world.FindObjectsOfType<ITimerZone>()) {
    // ITimerZone is no Component itself, so this casts across to the object's other base; a zone
    // that is not a Component would throw std::bad_cast.
    const auto& component = dynamic_cast<const Platform::Component&>(*zone);
    zones.push_back({{"name", component.gameObject().name()},
                     {"type", component.typeName()},
                     {"progress", zone->Progress()},
                     {"counting", zone->Counting()},
                     {"processing", zone->Processing()}});
  }
  // Without zones the key is left out rather than written as an empty array.
  if (!zones.empty()) state["timerZones"] = std::move(zones);
});
}  // namespace

}  // namespace Lumora::IdleArcade
