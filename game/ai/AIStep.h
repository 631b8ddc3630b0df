#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/scene/FieldTablesFwd.h"

namespace GAME::AI {

// One step of a helper's route, as the scene describes it.
struct AIStep {
  // The step is used only while the work area's level is above this value.
  std::int32_t requiredLevel = 0;
  Platform::Ref<Platform::Transform> warehouse;      // first stop (a waiter uses only the first step's)
  Platform::Ref<Platform::Transform> trayWarehouse;  // second stop of a cook
  Platform::Ref<Platform::Transform> target;         // last stop of a cook, second of a porter

  static void Describe(Platform::RecordFields<AIStep>& fields);
};

}  // namespace GAME::AI
