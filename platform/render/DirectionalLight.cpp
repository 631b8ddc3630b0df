/*
 * Registers the light component, describes its colour, intensity and ambient as fields, and reads
 * the direction from the transform on each call, so turning the object turns the light.
 */
#include "platform/render/DirectionalLight.h"

#include "platform/core/Transform.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<DirectionalLight> registration("DirectionalLight");
}

void DirectionalLight::Describe(ComponentFields<DirectionalLight>& fields) {
  fields.Field("color", &DirectionalLight::color)
      .Field("intensity", &DirectionalLight::intensity)
      .Field("ambient", &DirectionalLight::ambient);
}

Vector3 DirectionalLight::direction() const { return transform().forward(); }

}  // namespace Platform
