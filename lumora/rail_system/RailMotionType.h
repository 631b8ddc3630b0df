#pragma once

namespace Lumora::RailSystem {

// How a rail joins its points.
enum class RailMotionType {
  Linear = 0,  // straight lines from point to point
  Bezier = 1,  // cubic curves through the points, along their forward axes
};

}  // namespace Lumora::RailSystem
