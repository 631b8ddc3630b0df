#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/scene/FieldTablesFwd.h"

namespace Lumora::GameProgress {

// One entry of a checklist, as the scene gives it.
struct ChecklistStepData {
  std::string text;  // what the player is asked to do
  std::vector<Platform::Ref<Platform::GameObject>> objectsToShow;  // shown while the step is current (its zone, a marker)
  std::vector<Platform::Ref<Platform::GameObject>> requiredActive;  // the step validates only while all are shown
  // What the step made (a building, a garden): shown at start-up once the step is done.
  std::vector<Platform::Ref<Platform::GameObject>> objectsWhenDone;

  static void Describe(Platform::RecordFields<ChecklistStepData>& fields);
};

}  // namespace Lumora::GameProgress
