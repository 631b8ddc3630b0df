#pragma once

#include "platform/core/Component.h"

namespace Lumora::RailSystem::Demo {

// The look of the demo's rail arrow: a flat strip through the arrow's bones
// with a pointed head ahead of the first bone, skinned to the bones as they
// lie in the scene. Sits on the object with the RailArrow and its
// SkinnedMeshRenderer and binds on creation, before any bone moves.
class RailArrowMesh : public Platform::Component {
 public:
  float width = 0.5f;       // [units] of the strip
  float headWidth = 1.0f;   // [units] across the head's base
  float headLength = 0.8f;  // [units] from the first bone to the tip
  float lift = 0.04f;       // [units] above the bones, over the rails' strips

  void Awake() override;

  static void Describe(Platform::ComponentFields<RailArrowMesh>& fields);
};

}  // namespace Lumora::RailSystem::Demo
