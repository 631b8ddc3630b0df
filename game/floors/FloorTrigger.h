#pragma once

#include <cstdint>

#include "platform/core/Component.h"

namespace GAME::Floors {

// Marks a trigger volume the player crosses between floors; the switch
// happens when the player leaves it.
class FloorTrigger : public Platform::Component {
 public:
  std::int32_t floorID = 0;   // the floor (container index) it leads to
  bool isFirstFloor = false;  // toggles floor 1's objects in place instead of changing floors

  static void Describe(Platform::ComponentFields<FloorTrigger>& fields);
};

}  // namespace GAME::Floors
