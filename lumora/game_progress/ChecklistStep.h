#pragma once

#include "lumora/game_progress/ChecklistStepData.h"
#include "lumora/game_progress/GameProgressStepBase.h"

namespace Lumora::GameProgress {

// A checklist entry: its objects show while it is current and hide once it
// is done; it validates while every required object is shown.
class ChecklistStep : public GameProgressStepBase<ChecklistStepData> {
 public:
  using GameProgressStepBase::GameProgressStepBase;

  void Start() override;
  void Accomplish() override;
  bool Validate() override;

  const std::string& text() const { return StepData().text; }
};

}  // namespace Lumora::GameProgress
