/*
 * Moves the object in each Update by a step along its own axis, scaled by the frame's duration.
 */
#include "lumora/ui/SimpleShift.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::SimpleAnimation {

namespace {
const Platform::ComponentRegistration<SimpleShift> registration("SimpleShift");

const Platform::StateReportRegistration report("simpleShifts", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json moving = nlohmann::json::array();
  for (const SimpleShift* shift : world.FindObjectsOfType<SimpleShift>()) {
    const Platform::Vector3 at = shift->transform().position();
    moving.push_back({{"name", shift->gameObject().name()}, {"position", {at.x, at.y, at.z}}});
  }
  if (!moving.empty()) state["simpleShifts"] = std::move(moving);
});
}  // namespace

void SimpleShift::Describe(Platform::ComponentFields<SimpleShift>& fields) {
  fields.Field("speed", &SimpleShift::speed).Field("axis", &SimpleShift::axis);
}

void SimpleShift::Update() {
  Platform::Transform& own = transform();
  // The direction is worked out afresh from the present rotation, so the path bends when the
  // object turns. The axis isn't normalized: speed 2 along (1, 0, 0) for 0.5 s makes a step of 1
  // unit, and an axis of length 2 would double it.
  own.Translate(own.TransformDirection(axis * speed * GetWorld().GetTime().deltaTime()));
}

}  // namespace Lumora::SimpleAnimation
