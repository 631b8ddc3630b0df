#include "lumora/ui/SimpleShift.h"

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::SimpleAnimation {

namespace {
const Platform::ComponentRegistration<SimpleShift> registration("SimpleShift");
}

void SimpleShift::Describe(Platform::ComponentFields<SimpleShift>& fields) {
  fields.Field("speed", &SimpleShift::speed).Field("axis", &SimpleShift::axis);
}

void SimpleShift::Update() {
  Platform::Transform& own = transform();
  own.Translate(own.TransformDirection(axis * speed * GetWorld().GetTime().deltaTime()));
}

}  // namespace Lumora::SimpleAnimation
