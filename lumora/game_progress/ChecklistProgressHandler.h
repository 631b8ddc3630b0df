#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lumora/game_progress/ChecklistStep.h"
#include "lumora/game_progress/ChecklistStepData.h"
#include "lumora/game_progress/GameProgressHandler.h"
#include "platform/core/Ref.h"

namespace Platform {
class Slider;
class TextLabel;
}

namespace Lumora::GameProgress {

// A checklist the player works through in order: the current entry's text
// on a label ("Step 2 of 4: …") and the share done on a progress bar, its
// objects shown, and the index kept in the preference store under saveKey.
// Entries are ticked off by scene-bound calls of CompleteStep with their
// index; a call for any other entry than the current one is ignored. At
// start-up, what the entries already done made is shown again.
class ChecklistProgressHandler : public GameProgressHandler<ChecklistStepData, ChecklistStep> {
 public:
  std::string saveKey = "ChecklistStep";           // preference key of the current index (an integer)
  Platform::Ref<Platform::TextLabel> stepText;     // may be absent
  Platform::Ref<Platform::Slider> progressBar;     // steps done of all; may be absent
  std::string finishedText = "All done!";          // shown once every entry is ticked off

  void Start() override;
  // Ticks off entry stepId if it is the current one and validates.
  void CompleteStep(std::int32_t stepId) { AccomplishStep(stepId, false); }
  // The label's text for the current state.
  std::string StatusText();

  static void Describe(Platform::ComponentFields<ChecklistProgressHandler>& fields);

 protected:
  std::int32_t LoadCurrentStepId() override;
  void SaveCurrentStepId(std::int32_t stepId) override;
  std::unique_ptr<ChecklistStep> ConstructStep(const ChecklistStepData& stepData) override;

 private:
  // The label and the bar, for the current step.
  void ShowStatus();
};

}  // namespace Lumora::GameProgress
