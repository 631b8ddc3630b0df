/*
 * Registers the character variant of the roof switcher with the scene and adds each switcher's
 * state to the world's report; the switching itself is inherited from the RoofSwitcher template.
 */
#include "lumora/adaptive_environment/CharacterRoofSwitcher.h"

#include "platform/core/StateReport.h"
#include "platform/core/World.h"

namespace Lumora::AdaptiveEnvironment {

namespace {
const Platform::ComponentRegistration<CharacterRoofSwitcher> registration("CharacterRoofSwitcher");

const Platform::StateReportRegistration report("roofSwitchers", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json switchers = nlohmann::json::array();
  for (const CharacterRoofSwitcher* switcher : world.FindObjectsOfType<CharacterRoofSwitcher>()) {
    switchers.push_back({{"name", switcher->gameObject().name()},
                         {"active", switcher->active()},
                         {"roofShown", switcher->RoofShown()}});
  }
  // The key is left out when the world has no switchers.
  if (!switchers.empty()) state["roofSwitchers"] = std::move(switchers);
});
}  // namespace

void CharacterRoofSwitcher::Describe(Platform::ComponentFields<CharacterRoofSwitcher>& fields) {
  DescribeRoofSwitcher(fields);
}

bool CharacterRoofSwitcher::RoofShown() const {
  // The first roof object stands for the whole roof, because SetRoofStatus gives all live ones the
  // same value. An empty list or an empty first reference reads as not shown.
  return !roofObjects.empty() && roofObjects.front() && roofObjects.front()->activeSelf();
}

}  // namespace Lumora::AdaptiveEnvironment
