#pragma once

#include "game/basic/ResourceList.h"
#include "platform/core/Component.h"

namespace GAME::AI {

// A hired helper character. Its presence marks the character's bag as a
// helper's bag (capacity 0, no haptic feedback).
class AIHelper : public Platform::Component {
 public:
  Basic::AIType aiType = Basic::AIType::Cooker;  // the helper's routine; set in the scene

  static void Describe(Platform::ComponentFields<AIHelper>& fields);
};

}  // namespace GAME::AI
