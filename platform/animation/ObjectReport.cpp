// The "objects" section of --dump-state: every object with its active flag,
// and for those with an animator its parameters and the triggers fired so far.

#include <nlohmann/json.hpp>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"

namespace Platform {

namespace {
const StateReportRegistration report("objects", [](const World& world, nlohmann::json& state) {
  nlohmann::json objects = nlohmann::json::array();
  for (const GameObject* object : world.Objects()) {
    nlohmann::json entry = {{"name", object->name()}, {"active", object->activeInHierarchy()}};
    if (const Animator* animator = object->GetComponent<Animator>()) entry["animator"] = animator->Report();
    objects.push_back(std::move(entry));
  }
  state["objects"] = std::move(objects);
});
}  // namespace

}  // namespace Platform
