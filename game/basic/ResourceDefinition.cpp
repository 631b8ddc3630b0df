/*
 * Ties each member of a catalogue record to its scene field name; the strings must match the scene
 * data, whatever the members are called.
 */
#include "game/basic/ResourceDefinition.h"

#include "platform/scene/FieldCodec.h"

namespace GAME::Basic {

void ResourceDefinition::Describe(Platform::RecordFields<ResourceDefinition>& fields) {
  fields.Field("resourceType", &ResourceDefinition::resourceType)
      .Field("ObjectPrefab", &ResourceDefinition::ObjectPrefab)
      .Field("productTypeName", &ResourceDefinition::productTypeName)
      .Field("productTypeSprite", &ResourceDefinition::productTypeSprite);
}

}  // namespace GAME::Basic
