/*
 * Answers lookups by item kind from the list the scene fills in. The three public getters share
 * Find and differ only in the field they return and in how they report a missing kind: a logged
 * null template, or an empty optional for texts.
 */
#include "game/basic/ResourceDatabase.h"

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"

namespace GAME::Basic {

namespace {
const Platform::ComponentRegistration<ResourceDatabase> registration("ResourceDatabase");
}

void ResourceDatabase::Describe(Platform::ComponentFields<ResourceDatabase>& fields) {
  fields.Field("productItems", &ResourceDatabase::productItems);
}

// Returns a pointer into productItems, not a copy, so it holds only until that vector is changed.
// The getters use it at once and do not keep it.
const ResourceDefinition* ResourceDatabase::Find(ResourceList type) const {
  for (const ResourceDefinition& definition : productItems) {
    if (definition.resourceType == type) return &definition;
  }
  return nullptr;
}

Platform::TemplatePtr ResourceDatabase::GetProductPrefabObject(ResourceList type) const {
  const ResourceDefinition* definition = Find(type);
  if (!definition) {
    Platform::Log::Info("NULL");
    return nullptr;
  }
  return definition->ObjectPrefab;
}

std::optional<std::string> ResourceDatabase::GetProductSprite(ResourceList type) const {
  const ResourceDefinition* definition = Find(type);
  // An empty optional means no record; a record whose text was left blank still returns an empty
  // string.
  if (!definition) return std::nullopt;
  return definition->productTypeSprite;
}

std::optional<std::string> ResourceDatabase::GetProductName(ResourceList type) const {
  const ResourceDefinition* definition = Find(type);
  if (!definition) return std::nullopt;
  return definition->productTypeName;
}

}  // namespace GAME::Basic
