#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/basic/ResourceDefinition.h"
#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"
#include "platform/scene/Template.h"

namespace GAME::Basic {

// The resource catalogue of a scene: which template is cloned for each item
// kind. Every lookup scans productItems in order, so a kind listed twice
// resolves to its earliest record.
class ResourceDatabase : public Platform::Component {
 public:
  std::vector<ResourceDefinition> productItems;  // set in the scene

  // The template of the kind; logs "NULL" and returns nullptr when no record matches.
  Platform::TemplatePtr GetProductPrefabObject(ResourceList type) const;
  // The icon of the kind, or nothing when no record matches.
  std::optional<std::string> GetProductSprite(ResourceList type) const;
  // The display name of the kind, or nothing when no record matches.
  std::optional<std::string> GetProductName(ResourceList type) const;

  static void Describe(Platform::ComponentFields<ResourceDatabase>& fields);

 private:
  const ResourceDefinition* Find(ResourceList type) const;
};

}  // namespace GAME::Basic
