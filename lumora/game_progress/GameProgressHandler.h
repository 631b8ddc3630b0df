#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "lumora/game_progress/IGameProgressStep.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::GameProgress {

// A linear sequence of steps set in the scene: only the current step can be
// accomplished, and only once it validates; then the index advances, is
// saved, and the next step starts. The concrete handler decides where the
// index is kept and how steps are made from their data.
//
// Life cycle: current step k (started) → accomplished → k + 1 (saved,
// started) … → the step count (finished: nothing starts any more).
template <class TStepData, class TStep>
class GameProgressHandler : public Platform::Component {
  static_assert(std::is_base_of_v<IGameProgressStep, TStep>, "steps are progress steps");

 public:
  std::vector<TStepData> stepsData;  // in order; must not be empty

  // The index of the current step; the step count once all are done.
  std::int32_t CurrentStep() const { return _currentStep; }
  std::int32_t StepCount() const { return static_cast<std::int32_t>(stepsData.size()); }

  // Throws std::runtime_error "No step data found!" for an empty list.
  void Awake() override {
    if (stepsData.empty()) throw std::runtime_error("No step data found!");
    _steps.clear();
    _steps.resize(stepsData.size());
    const std::int32_t loaded = LoadCurrentStepId();
    // A damaged save must not reach past the list.
    _currentStep = std::clamp(loaded, 0, StepCount());
    if (_currentStep != loaded) {
      Platform::Log::Warning(gameObject().name() + ": saved step " + std::to_string(loaded) + " is outside 0 … " +
                             std::to_string(StepCount()) + "; continuing at " + std::to_string(_currentStep));
    }
  }
  void Start() override { StartStep(_currentStep); }

  // Starts the step stepId when it is the current one and not past the end.
  void StartStep(std::int32_t stepId) {
    if (!InRange(stepId) || stepId != _currentStep) return;
    GetStep(stepId).Start();
  }
  // The step object of stepId [0 … count − 1], built on first use and kept.
  TStep& GetStep(std::int32_t stepId) {
    std::unique_ptr<TStep>& step = _steps.at(static_cast<std::size_t>(stepId));
    if (!step) step = ConstructStep(stepsData.at(static_cast<std::size_t>(stepId)));
    return *step;
  }
  // Accomplishes the step stepId when it is the current one and validates;
  // force skips both checks, and still advances the index by exactly one.
  // Once every step is done, every request is ignored.
  void AccomplishStep(std::int32_t stepId, bool force) {
    if (!InRange(stepId) || _currentStep >= StepCount()) return;
    if (stepId != _currentStep && !force) return;
    TStep& step = GetStep(stepId);
    if (!force && !step.Validate()) return;
    step.Accomplish();
    ++_currentStep;
    SaveCurrentStepId(_currentStep);
    StartStep(_currentStep);
  }

 protected:
  void TryToAccomplishCurrentStep() { AccomplishStep(_currentStep, false); }

  virtual std::int32_t LoadCurrentStepId() = 0;
  virtual void SaveCurrentStepId(std::int32_t stepId) = 0;
  virtual std::unique_ptr<TStep> ConstructStep(const TStepData& stepData) = 0;

  template <class Derived>
  static void DescribeHandler(Platform::ComponentFields<Derived>& fields) {
    fields.Field("stepsData", static_cast<std::vector<TStepData> Derived::*>(&GameProgressHandler::stepsData));
  }

 private:
  bool InRange(std::int32_t stepId) const { return stepId >= 0 && stepId < StepCount(); }

  std::vector<std::unique_ptr<TStep>> _steps;  // index-aligned with stepsData
  std::int32_t _currentStep = 0;
};

}  // namespace Lumora::GameProgress
