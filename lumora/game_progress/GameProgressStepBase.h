#pragma once

#include <utility>

#include "lumora/game_progress/IGameProgressStep.h"

namespace Lumora::GameProgress {

// A step made from its scene data.
template <class TStepData>
class GameProgressStepBase : public IGameProgressStep {
 public:
  explicit GameProgressStepBase(TStepData stepData) : _stepData(std::move(stepData)) {}

 protected:
  const TStepData& StepData() const { return _stepData; }

 private:
  TStepData _stepData;
};

}  // namespace Lumora::GameProgress
