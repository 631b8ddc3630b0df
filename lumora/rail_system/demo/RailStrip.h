#pragma once

#include "platform/core/Component.h"

namespace Lumora::RailSystem::Demo {

// Draws the rail on the same object as a flat strip along its path, through
// the MeshRenderer on that object: a procedural mesh built once the rail is
// built (before the first frame), or again on request.
class RailStrip : public Platform::Component {
 public:
  float width = 0.5f;          // [units, > 0] across the rail
  float lift = 0.02f;          // [units] above the rail's path, so the floor does not cover it
  float sampleSpacing = 0.5f;  // [units, > 0] along the rail between cross-sections

  void Start() override { Rebuild(); }
  // Rebuilds the strip from the rail's current curves.
  void Rebuild();

  static void Describe(Platform::ComponentFields<RailStrip>& fields);
};

}  // namespace Lumora::RailSystem::Demo
