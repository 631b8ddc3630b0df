#pragma once

#include <cstdint>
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

 private:
  friend class RailNavigationGrid;
  // Its place among the junctions of the grid network that made it.
  std::uint64_t _network = 0;
  std::int32_t _index = -1;
};

}  // namespace Lumora::RailSystem
