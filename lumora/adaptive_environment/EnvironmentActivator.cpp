/*
 * Switches a list of objects on or off together and lets derived activators replace the plain
 * appearance with an effect. Unless silent, Show first offers the list to StartShowEffect and
 * activates everything itself only when that returns false; Hide goes straight to the objects. A
 * state report lists the activators with their object counts.
 */
#include "lumora/adaptive_environment/EnvironmentActivator.h"

#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::AdaptiveEnvironment {

namespace {
const Platform::ComponentRegistration<EnvironmentActivator> registration("EnvironmentActivator");

// Empty references are skipped, so one missing object does not keep the rest from switching.
void SetShown(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) {
    if (Platform::GameObject* live = object.Get()) live->SetActive(shown);
  }
}

const Platform::StateReportRegistration report("environmentActivators", [](const Platform::World& world,
                                                                           nlohmann::json& state) {
  nlohmann::json activators = nlohmann::json::array();
  for (const EnvironmentActivator* activator : world.FindObjectsOfType<EnvironmentActivator>()) {
    int shown = 0;
    // An empty reference counts in "objects" but not in "shown": three entries, one of them empty
    // and two active, report 3 and 2.
    for (const auto& object : activator->objectsToShow) shown += object && object->activeSelf() ? 1 : 0;
    activators.push_back({{"name", activator->gameObject().name()},
                          {"type", activator->typeName()},
                          {"objects", activator->objectsToShow.size()},
                          {"shown", shown}});
  }
  if (!activators.empty()) state["environmentActivators"] = std::move(activators);
});
}  // namespace

void EnvironmentActivator::Describe(Platform::ComponentFields<EnvironmentActivator>& fields) {
  fields.Field("objectsToShow", &EnvironmentActivator::objectsToShow)
      .Method("Show", static_cast<void (EnvironmentActivator::*)(bool)>(&EnvironmentActivator::Show))
      .Method("Hide", &EnvironmentActivator::Hide);
}

void EnvironmentActivator::Show(bool silent, const ActivatorCallback& callback) {
  // A started effect takes over the callback, so returning here keeps it from running early or
  // twice. If the effect throws, neither the plain show nor the callback happens.
  if (!silent && StartShowEffect(objectsToShow, callback)) return;
  SetShown(objectsToShow, true);
  if (callback) callback();
}

void EnvironmentActivator::Hide() { SetShown(objectsToShow, false); }

// An override that returns true must show the objects and run the callback itself, since Show then
// does neither.
bool EnvironmentActivator::StartShowEffect(const std::vector<Platform::Ref<Platform::GameObject>>& /*objects*/,
                                           const ActivatorCallback& /*callback*/) {
  return false;
}

}  // namespace Lumora::AdaptiveEnvironment
