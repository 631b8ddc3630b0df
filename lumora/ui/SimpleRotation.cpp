/*
 * Turns the object a little in each Update, by speed times the frame's duration, so the rate
 * doesn't depend on the frame rate.
 */
#include "lumora/ui/SimpleRotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/StateReport.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::SimpleAnimation {

namespace {
const Platform::ComponentRegistration<SimpleRotation> registration("SimpleRotation");

const Platform::StateReportRegistration report("simpleRotations", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json spinning = nlohmann::json::array();
  for (const SimpleRotation* rotation : world.FindObjectsOfType<SimpleRotation>()) {
    const Platform::Vector3 angles = rotation->transform().localEulerAngles();
    spinning.push_back({{"name", rotation->gameObject().name()}, {"localEulerAngles", {angles.x, angles.y, angles.z}}});
  }
  if (!spinning.empty()) state["simpleRotations"] = std::move(spinning);
});
}  // namespace

void SimpleRotation::Describe(Platform::ComponentFields<SimpleRotation>& fields) {
  fields.Field("speed", &SimpleRotation::speed).Field("axis", &SimpleRotation::axis);
}

void SimpleRotation::Update() {
  // At speed 90 and a frame of 0.02 s the step is 1.8 degrees; a negative speed turns the other
  // way.
  const float degrees = speed * GetWorld().GetTime().deltaTime();
  // The step builds on the rotation the object has now, not on a stored angle, so a rotation set
  // from elsewhere is carried on from rather than overwritten.
  Platform::Transform& own = transform();
  // On the right: about the object's own axis.
  own.SetLocalRotation(own.localRotation() * Platform::Math::AngleAxis(degrees, axis));
}

}  // namespace Lumora::SimpleAnimation
