#pragma once

#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Math.h"

namespace Lumora::RailSystem {

class Rail;

// A junction of a navigation grid: where rail ends meet. Created by the grid
// and fixed until its next initialisation.
class RailNode {
 public:
  RailNode(Platform::Vector3 position, std::vector<Platform::Ref<Rail>> inputs,
           std::vector<Platform::Ref<Rail>> outputs)
      : Position(position), Inputs(std::move(inputs)), Outputs(std::move(outputs)) {}

  Platform::Vector3 Position;                // where the junction was created
  std::vector<Platform::Ref<Rail>> Inputs;   // rails that end here, in the grid's order
  std::vector<Platform::Ref<Rail>> Outputs;  // rails that start here, in the grid's order
};

}  // namespace Lumora::RailSystem
