/*
 * Only exposes the two settings of a floor trigger to the scene; it does no switching and reacts
 * to nothing itself.
 */
#include "game/floors/FloorTrigger.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::Floors {

namespace {
const Platform::ComponentRegistration<FloorTrigger> registration("FloorTrigger");
}

void FloorTrigger::Describe(Platform::ComponentFields<FloorTrigger>& fields) {
  fields.Field("floorID", &FloorTrigger::floorID).Field("isFirstFloor", &FloorTrigger::isFirstFloor);
}

}  // namespace GAME::Floors
