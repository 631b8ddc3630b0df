#include "lumora/ui/SimpleRotation.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::SimpleAnimation {

namespace {
const Platform::ComponentRegistration<SimpleRotation> registration("SimpleRotation");
}

void SimpleRotation::Describe(Platform::ComponentFields<SimpleRotation>& fields) {
  fields.Field("speed", &SimpleRotation::speed).Field("axis", &SimpleRotation::axis);
}

void SimpleRotation::Update() {
  const float degrees = speed * GetWorld().GetTime().deltaTime();
  Platform::Transform& own = transform();
  // On the right: about the object's own axis.
  own.SetLocalRotation(own.localRotation() * Platform::Math::AngleAxis(degrees, axis));
}

}  // namespace Lumora::SimpleAnimation
