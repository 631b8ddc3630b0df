#pragma once

#include <vector>

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace GAME::Warehouse {
class WarehousePlace;
}

namespace GAME::Production {

// What a resource machine on the same object needs: its input kinds and the
// storage places they are pulled from, index-aligned. Plain data.
class ResourceMachineProperties : public Platform::Component {
 public:
  bool isResourceRequired = true;  // false: production does not wait for inputs
  std::vector<Basic::ResourceList> resourceRequired;  // one entry per input
  std::vector<Platform::Ref<Warehouse::WarehousePlace>> warehousePlaces;  // same order as resourceRequired

  static void Describe(Platform::ComponentFields<ResourceMachineProperties>& fields);
};

}  // namespace GAME::Production
