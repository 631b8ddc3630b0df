#pragma once

#include "platform/core/Component.h"

namespace Lumora::RailSystem {

// A control point of a rail, on a child object of the rail: its position lies
// on the path and its forward axis is the path's direction there.
class RailPoint : public Platform::Component {
 public:
  // [units, >= 0] Distance from the point to each of its two curve handles,
  // along its forward axis (ahead for the outgoing segment, behind for the
  // incoming one). 0 puts both handles on the point.
  float BezierTangentLength = 0.0f;

  static void Describe(Platform::ComponentFields<RailPoint>& fields);
};

}  // namespace Lumora::RailSystem
