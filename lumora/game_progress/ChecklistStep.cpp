/*
 * Switches a checklist entry's objects on and off as the entry starts, is accomplished or is
 * restored, and checks its required objects. References that no longer resolve are skipped when
 * switching.
 */
#include "lumora/game_progress/ChecklistStep.h"

namespace Lumora::GameProgress {

namespace {
void SetShown(const std::vector<Platform::Ref<Platform::GameObject>>& objects, bool shown) {
  for (const auto& object : objects) {
    if (Platform::GameObject* live = object.Get()) live->SetActive(shown);
  }
}
}  // namespace

void ChecklistStep::Start() { SetShown(StepData().objectsToShow, true); }

void ChecklistStep::Accomplish() { SetShown(StepData().objectsToShow, false); }

void ChecklistStep::Restore() { SetShown(StepData().objectsWhenDone, true); }

bool ChecklistStep::Validate() {
  for (const auto& object : StepData().requiredActive) {
    const Platform::GameObject* live = object.Get();
    // Here an unresolved reference fails the check; an empty list passes.
    if (!live || !live->activeInHierarchy()) return false;
  }
  return true;
}

}  // namespace Lumora::GameProgress
