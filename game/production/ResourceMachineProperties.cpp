/*
 * Registers ResourceMachineProperties and ties its three public members to the names they are
 * described by. The class has no behaviour of its own: it only holds data for a resource machine
 * on the same object.
 */
#include "game/production/ResourceMachineProperties.h"

#include "game/warehouse/WarehousePlace.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Production {

namespace {
const Platform::ComponentRegistration<ResourceMachineProperties> registration("ResourceMachineProperties");
}

void ResourceMachineProperties::Describe(Platform::ComponentFields<ResourceMachineProperties>& fields) {
  fields.Field("isResourceRequired", &ResourceMachineProperties::isResourceRequired)
      .Field("resourceRequired", &ResourceMachineProperties::resourceRequired)
      .Field("warehousePlaces", &ResourceMachineProperties::warehousePlaces);
}

}  // namespace GAME::Production
