/*
 * Runs the tutorial as a chain in which a step is entered through NextStep, whether proposed by
 * the game or restored by Awake. NextStep filters the request, RunStepActions applies the step's
 * coins, switches, camera and markers, and only then do _currentStep and the stored step move on.
 * _isActive closes the chain after a step is taken, until ReleaseGuard or OnDisable opens it
 * again. Steps are looked up by their index in tutorialSteps, so the list order is the order of
 * play. Awake has to load the stored progress and find the camera and compass before it enters the
 * first step, because the step's actions use them.
 */
#include "game/tutorial/TutorialManager.h"

#include <string>

#include "game/basic/Wallet.h"
#include "game/camera/CameraScript.h"
#include "game/ui/AnalyticTracker.h"
#include "lumora/idle_arcade/ArcadeCompass.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/scene/ComponentRegistration.h"
#include "platform/services/EventLog.h"
#include "platform/ui/TextLabel.h"

namespace GAME::Tutorial {

namespace {

// After the containers (−1002 … −1000), before every other game component.
constexpr int EXECUTION_ORDER = -10;
const Platform::ComponentRegistration<TutorialManager> registration("TutorialManager", EXECUTION_ORDER);

// The current step as a player sees it, for --dump-state.
const Platform::StateReportRegistration report("tutorial", [](const Platform::World& world, nlohmann::json& state) {
  const TutorialManager* tutorial = world.FindObjectOfType<TutorialManager>();
  if (!tutorial) return;
  nlohmann::json entry = {{"enabled", tutorial->IsTutorialEnabled()}, {"step", tutorial->GetStep()}};
  const auto& steps = tutorial->GetTutorialSteps(false);
  const std::int32_t step = tutorial->GetStep();
  // A step outside the list, such as −1 before the first one, is reported by its number alone,
  // without name, text or target.
  if (step >= 0 && step < static_cast<std::int32_t>(steps.size())) {
    const TutorialStep& current = steps[static_cast<std::size_t>(step)];
    entry["stepName"] = Platform::EnumName(static_cast<TutorialStepName>(step));
    entry["text"] = current.text;
    if (const Platform::Transform* target = current.target.Get()) {
      const Platform::Vector3 at = target->position();
      entry["target"] = {{"name", target->gameObject().name()}, {"position", {at.x, at.y, at.z}}};
    }
  }
  state["tutorial"] = std::move(entry);
});

// Empty references are skipped, so one missing object in a step's list does not keep the rest from
// being switched.
template <class T>
void SetActiveAll(const std::vector<Platform::Ref<T>>& objects, bool active) {
  for (const auto& object : objects) {
    if (object) object->SetActive(active);
  }
}

template <class T>
void SetEnabledAll(const std::vector<Platform::Ref<T>>& components, bool enabled) {
  for (const auto& component : components) {
    if (component) component->SetEnabled(enabled);
  }
}

}  // namespace

// Only _wallet is injected. The camera script and the compass are not listed because Awake looks
// them up in the world.
void TutorialManager::Describe(Platform::ComponentFields<TutorialManager>& fields) {
  fields.Inject("_wallet", &TutorialManager::_wallet)
      .Field("canvasTarget", &TutorialManager::canvasTarget)
      .Field("tutorialText", &TutorialManager::tutorialText)
      .Field("tutorialSteps", &TutorialManager::tutorialSteps)
      .Field("tutorialStepsCity", &TutorialManager::tutorialStepsCity)
      .Method("ButtonCameraTarget", &TutorialManager::ButtonCameraTarget);
}

// Restores the progress, then enters the stored step again, or step 0 when nothing is stored. The
// flags and references are read even for a disabled tutorial, but NextStep then returns at its
// first test.
void TutorialManager::Awake() {
  Platform::World& world = GetWorld();
  Platform::PreferenceStore& prefs = world.GetPrefs();
  isTutorialEnabled = prefs.GetInt(DISABLED_KEY) != 1;
  _arcadeCompass = world.FindObjectOfType<Lumora::IdleArcade::ArcadeCompass>();
  for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
    tutorialSteps[i].isCompleted = prefs.GetInt(COMPLETED_KEY + std::to_string(i));
  }
  // With the tutorial off the reference stays empty, which also makes ButtonCameraTarget do
  // nothing.
  if (isTutorialEnabled) _cameraScript = world.FindObjectOfType<Camera::CameraScript>();
  CheckSteps();

  std::int32_t step = 0;
  if (prefs.HasKey(CURRENT_STEP_KEY)) {
    step = prefs.GetInt(CURRENT_STEP_KEY);
    _currentStep = step;
  } else {
    _currentStep = -1;
  }
  // isStart is needed for a restored step: with 3 stored, both numbers are 3, the difference is 0,
  // and the successor test would drop it. On a first start 0 − (−1) = 1 would pass anyway.
  NextStep(static_cast<TutorialStepName>(step), true);
}

void TutorialManager::OnDisable() {
  // The guard's sequence ends with the object; a tutorial switched back on takes proposals again.
  _isActive = false;
}

// Only reports: a step with a wrong stepID still runs, under its index. The stepID matters because
// proposals arrive as enum values and are used directly as indices.
void TutorialManager::CheckSteps() const {
  for (std::size_t i = 0; i < tutorialSteps.size(); ++i) {
    const TutorialStep& step = tutorialSteps[i];
    const std::string where = "tutorialSteps/" + std::to_string(i);
    if (Code(step.stepID) != static_cast<std::int32_t>(i)) {
      Platform::Log::ComponentError(*this, where + " has the stepID " + std::string(Platform::EnumName(step.stepID)),
                                    "list the steps in their order in the scene");
    }
    if (!step.target && !step.dontMoveCamera) {
      Platform::Log::ComponentError(*this, where + " has no target but moves the camera",
                                    "set its target or dontMoveCamera in the scene");
    }
  }
}

void TutorialManager::NextStep(TutorialStepName stepName, bool isStart) {
  const std::int32_t step = Code(stepName);
  // With step 2 current, only 3 passes (3 − 2 = 1). A repeated 2 gives 0 and an early 4 gives 2,
  // and both are dropped, so proposers may call this as often as they like. isStart lifts the
  // successor test but neither of the other two.
  if (!isTutorialEnabled || _isActive || (step - _currentStep != 1 && !isStart)) return;
  // Reached when the last step is followed by another proposal, or when the stored number no
  // longer fits the list. Nothing is changed, so _currentStep may stay outside the list and other
  // users of it must check the range themselves.
  if (step < 0 || step >= static_cast<std::int32_t>(tutorialSteps.size())) {
    Platform::Log::Error("TutorialManager on '" + gameObject().name() + "' has no step " + std::to_string(step) +
                         " in tutorialSteps (" + std::to_string(tutorialSteps.size()) + " steps)");
    return;
  }
  RunStepActions(step);
  if (tutorialText) tutorialText->SetText(tutorialSteps[static_cast<std::size_t>(step)].text);

  _isActive = true;
  StartSequence(ReleaseGuard());

  // Sent before _currentStep moves on, so the name carries the step being left: going from 2 to 3
  // reports "Tutorial_2", and a first start reports "Tutorial_-1".
  UI::AnalyticTracker::GATrack("Tutorial_" + std::to_string(_currentStep));
  _currentStep = step;
  GetWorld().GetPrefs().SetInt(CURRENT_STEP_KEY, _currentStep);
  GetWorld().GetEvents().Record("tutorialStep", {{"step", Platform::EnumName(stepName)}, {"index", step}});
}

Platform::Sequence TutorialManager::ReleaseGuard() {
  co_await Platform::Wait{GUARD_SECONDS};
  _isActive = false;
}

// Expects an index already checked by NextStep. isCompleted is written here but not consulted, so
// running a step again repeats its actions in full.
void TutorialManager::RunStepActions(std::int32_t index) {
  TutorialStep& step = tutorialSteps[static_cast<std::size_t>(index)];
  if (step.moneyForStep > 0) {
    if (_wallet) {
      _wallet->AddMoney(step.moneyForStep);
    } else {
      Platform::Log::ComponentError(*this,
                                    "The " + std::to_string(step.moneyForStep) + " coins of step " +
                                        std::to_string(index) + " are not given",
                                    "put a Wallet under the scene's SceneComponentContainer");
    }
  }
  // Within each kind, disabling comes before enabling, so something listed in both ends up
  // enabled.
  SetActiveAll(step.disableObjects, false);
  SetEnabledAll(step.disableCollider, false);
  SetEnabledAll(step.enableCollider, true);
  SetActiveAll(step.enableObjects, true);
  SetEnabledAll(step.disableButtons, false);
  SetEnabledAll(step.enableButtons, true);
  step.isCompleted = 1;
  GetWorld().GetPrefs().SetInt(COMPLETED_KEY + std::to_string(index), 1);

  Platform::Transform* target = step.target.Get();
  if (!step.dontMoveCamera && _cameraScript && target) {
    _cameraScript->SetTemporaryTarget(target, CAMERA_INTERVAL, CAMERA_DELAY, CAMERA_HOLD);
  }
  // The screen interface lays the target's labels out first and keeps it in sight.
  if (_cameraScript) {
    // Set even when target is null, which clears the focus of the step before. It also applies to
    // steps with dontMoveCamera, as that flag only suppresses the glide.
    if (auto* camera = _cameraScript->GetComponent<Platform::Camera>()) camera->focus = target;
  }
  // A step without a target leaves the marker and the compass where the previous step put them.
  if (target) {
    if (canvasTarget) canvasTarget->SetPosition(target->position());
    if (_arcadeCompass) _arcadeCompass->SetTarget(target);
  }
}

void TutorialManager::ButtonCameraTarget() {
  // The current step can be −1, or a stored number beyond the list, so it is checked before
  // indexing.
  if (_currentStep < 0 || _currentStep >= static_cast<std::int32_t>(tutorialSteps.size())) return;
  const TutorialStep& step = tutorialSteps[static_cast<std::size_t>(_currentStep)];
  if (step.dontMoveCamera || !_cameraScript || !step.target) return;
  // The delay is 0 here, so a press moves the camera at once, while a newly taken step waits
  // CAMERA_DELAY first.
  _cameraScript->SetTemporaryTarget(step.target.Get(), CAMERA_INTERVAL, 0.0f, CAMERA_HOLD);
}

const std::vector<TutorialStep>& TutorialManager::GetTutorialSteps(bool stepsForCity) const {
  return stepsForCity ? tutorialStepsCity : tutorialSteps;
}

}  // namespace GAME::Tutorial
