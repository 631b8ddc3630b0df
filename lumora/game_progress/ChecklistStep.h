#pragma once

#include "lumora/game_progress/ChecklistStepData.h"
#include "lumora/game_progress/GameProgressStepBase.h"

namespace Lumora::GameProgress {

// A checklist entry: its objects show while it is current and hide once it
// is done; it validates while every required object is shown. What the
// step made is shown by whatever does the step (falling from the sky, say),
// and by Restore on the runs after.
class ChecklistStep : public GameProgressStepBase<ChecklistStepData> {
 public:
  using GameProgressStepBase::GameProgressStepBase;

  void Start() override;
  void Accomplish() override;
  bool Validate() override;
  // What a step done in an earlier run made, shown again.
  void Restore();

  const std::string& text() const { return StepData().text; }
};

}  // namespace Lumora::GameProgress
