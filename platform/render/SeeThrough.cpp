/*
 * Registers the component under its name and describes its one field, opacity, for
 * ComponentFields.
 */
#include "platform/render/SeeThrough.h"

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<SeeThrough> registration("SeeThrough");
}

void SeeThrough::Describe(ComponentFields<SeeThrough>& fields) { fields.Field("opacity", &SeeThrough::opacity); }

}  // namespace Platform
