/*
 * Connects the checklist's step index to the preference store, the label and the progress bar.
 * Start restores the results of finished entries, then lets the base handler start and shows the
 * status. Each saved index refreshes the display as well, so the two change together. A state
 * report exposes the same index and text for every handler in the world.
 */
#include "lumora/game_progress/ChecklistProgressHandler.h"

#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"

namespace Lumora::GameProgress {

namespace {
const Platform::ComponentRegistration<ChecklistProgressHandler> registration("ChecklistProgressHandler");

const Platform::StateReportRegistration report("progressSteps", [](const Platform::World& world, nlohmann::json& state) {
  nlohmann::json handlers = nlohmann::json::array();
  for (ChecklistProgressHandler* handler : world.FindObjectsOfType<ChecklistProgressHandler>()) {
    handlers.push_back({{"name", handler->gameObject().name()},
                        {"currentStep", handler->CurrentStep()},
                        {"stepCount", handler->StepCount()},
                        {"text", handler->StatusText()}});
  }
  if (!handlers.empty()) state["progressSteps"] = std::move(handlers);
});
}  // namespace

void ChecklistProgressHandler::Describe(Platform::ComponentFields<ChecklistProgressHandler>& fields) {
  DescribeHandler(fields);
  fields.Field("saveKey", &ChecklistProgressHandler::saveKey)
      .Field("stepText", &ChecklistProgressHandler::stepText)
      .Field("progressBar", &ChecklistProgressHandler::progressBar)
      .Field("finishedText", &ChecklistProgressHandler::finishedText)
      .Method("CompleteStep", &ChecklistProgressHandler::CompleteStep);
}

void ChecklistProgressHandler::Start() {
  // The index is the number of finished entries: at index 2, entries 0 and 1 are restored and
  // entry 2 is not.
  for (std::int32_t done = 0; done < CurrentStep(); ++done) GetStep(done).Restore();
  GameProgressHandler::Start();
  ShowStatus();
}

std::int32_t ChecklistProgressHandler::LoadCurrentStepId() { return GetWorld().GetPrefs().GetInt(saveKey); }

void ChecklistProgressHandler::SaveCurrentStepId(std::int32_t stepId) {
  // Handlers with the same saveKey would share one index, so separate checklists need separate
  // keys.
  GetWorld().GetPrefs().SetInt(saveKey, stepId);
  ShowStatus();
}

std::unique_ptr<ChecklistStep> ChecklistProgressHandler::ConstructStep(const ChecklistStepData& stepData) {
  return std::make_unique<ChecklistStep>(stepData);
}

std::string ChecklistProgressHandler::StatusText() {
  // This also keeps GetStep below within range, and an empty checklist counts as finished (0 >=
  // 0).
  if (CurrentStep() >= StepCount()) return finishedText;
  return "Step " + std::to_string(CurrentStep() + 1) + " of " + std::to_string(StepCount()) + ": " +
         GetStep(CurrentStep()).text();
}

void ChecklistProgressHandler::ShowStatus() {
  if (stepText) stepText->SetText(StatusText());
  if (Platform::Slider* bar = progressBar.Get(); bar && StepCount() > 0) {
    // The casts avoid integer division, which would give 0 until the end. One of four steps done
    // gives 0.25, which on a bar from 0 to 8 is the value 2.
    const float done = static_cast<float>(CurrentStep()) / static_cast<float>(StepCount());
    bar->SetValueWithoutNotify(bar->minValue + done * (bar->maxValue - bar->minValue));
  }
}

}  // namespace Lumora::GameProgress
