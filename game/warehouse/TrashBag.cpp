/*
 * Registers the marker component by name; it has no behaviour of its own.
 */
#include "game/warehouse/TrashBag.h"

#include "platform/scene/ComponentRegistration.h"

namespace GAME::Warehouse {

namespace {
const Platform::ComponentRegistration<TrashBag> registration("TrashBag");
}

}  // namespace GAME::Warehouse
