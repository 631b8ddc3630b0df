/*
 * Passes a scene's avoidance quality to its world's navigation on enabling, the only time the
 * field is read here, and on disabling sets the world's default again, not whatever quality was in
 * force before.
 */
#include "platform/navigation/NavigationSettings.h"

#include "platform/core/World.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<NavigationSettings> registration("NavigationSettings");
}

void NavigationSettings::Describe(ComponentFields<NavigationSettings>& fields) {
  fields.Field("avoidanceQuality", &NavigationSettings::avoidanceQuality);
}

void NavigationSettings::OnEnable() { GetWorld().GetNavigation().SetAvoidanceQuality(avoidanceQuality); }

void NavigationSettings::OnDisable() { GetWorld().GetNavigation().SetAvoidanceQuality(NavigationWorld::kDefaultAvoidance); }

}  // namespace Platform
