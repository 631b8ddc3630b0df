#pragma once

#include <string>

#include "game/basic/ResourceList.h"
#include "platform/scene/FieldTablesFwd.h"
#include "platform/scene/Template.h"

namespace GAME::Basic {

// One entry of the resource catalogue: an item kind and the template cloned
// whenever an item of that kind appears in the world.
struct ResourceDefinition {
  ResourceList resourceType = ResourceList::FlourSack;
  Platform::TemplatePtr ObjectPrefab;  // root carries a ResourceItem; may be empty in a broken scene
  std::string productTypeName;         // display name
  std::string productTypeSprite;       // display icon (image name)

  static void Describe(Platform::RecordFields<ResourceDefinition>& fields);
};

}  // namespace GAME::Basic
