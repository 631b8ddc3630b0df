/*
 * Fits a floor disc to the sphere trigger on its parent object and reports both footprints in the
 * state dump. Awake finds the trigger and derives the disc's local position and scale from it
 * once; the report later reads the two independently, so a trigger changed after Awake shows up as
 * a mismatch.
 */
#include "game/areas/TriggerPad.h"

#include <variant>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Areas {

namespace {
const Platform::ComponentRegistration<TriggerPad> registration("TriggerPad");

// Every pad with the trigger it draws, both as [x, z, radius] on the floor, for --dump-state.
const Platform::StateReportRegistration report("pads", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json pads = nlohmann::json::array();
  for (const TriggerPad* pad : world.FindObjectsOfType<TriggerPad>()) {
    const Platform::SphereCollider* trigger = pad->Trigger();
    // A pad whose Awake found no trigger is left out of the report.
    if (!trigger) continue;
    const Platform::Shape shape = trigger->WorldShape();
    const auto& sphere = std::get<Platform::Sphere>(shape);
    const Platform::Vector3 at = pad->transform().position();
    pads.push_back({{"zone", trigger->gameObject().name()},
                    {"trigger", {sphere.center.x, sphere.center.z, sphere.radius}},
                    {"drawn", {at.x, at.z, pad->transform().lossyScale().x * 0.5f}}});
  }
  state["pads"] = std::move(pads);
});
}  // namespace

void TriggerPad::Describe(Platform::ComponentFields<TriggerPad>& /*fields*/) {}

void TriggerPad::Awake() {
  Platform::Transform* parent = transform().parent();
  if (parent) {
    for (Platform::SphereCollider* collider : parent->gameObject().GetComponents<Platform::SphereCollider>()) {
      // Solid spheres are passed over; the first trigger in component order wins.
      if (!collider->isTrigger) continue;
      _trigger = collider;
      break;
    }
  }
  if (!_trigger) {
    Platform::Log::ComponentError(*this, "has no round trigger to draw", "put the pad under an object with a sphere trigger");
    return;
  }
  // The unit cylinder is 1 across and 1 high; the disc is as wide as the trigger.
  const Platform::Shape shape = _trigger->WorldShape();
  const auto& sphere = std::get<Platform::Sphere>(shape);
  // The parent's scale multiplies local values, so it is divided out: a world radius of 1.5 under
  // a scale of 2 gives a local width of 1.5, drawn 3 across. Half the thickness as height rests
  // the disc's underside at the parent's origin.
  const Platform::Vector3 parentScale = parent->lossyScale();
  const Platform::Vector3 centre = _trigger->center;
  transform().SetLocalPosition({centre.x, kThickness * 0.5f / parentScale.y, centre.z});
  transform().SetLocalScale(
      {2.0f * sphere.radius / parentScale.x, kThickness / parentScale.y, 2.0f * sphere.radius / parentScale.z});
}

}  // namespace GAME::Areas
