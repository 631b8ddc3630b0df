#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tutorial/TutorialStep.h"
#include "game/tutorial/TutorialStepName.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Transform.h"

namespace Lumora::IdleArcade {
class ArcadeCompass;
}
namespace Platform {
class TextLabel;
}
namespace Player::Wallet {
class Wallet;
}
namespace GAME::Camera {
class CameraScript;
}

namespace GAME::Tutorial {

// The tutorial: a chain of numbered steps, each showing one line of
// instruction, pointing the camera, a world marker and the compass at its
// target, switching objects, trigger volumes and buttons, and maybe giving
// coins. It does not watch the game: the game proposes steps whenever
// something happens that could complete the current one, and only the step
// right after the current one is taken, and none within 0.2 s of the last.
// The current step is stored under "_currentStep" and shown again, with all
// its actions (coins included), at start-up. A stored "Tutorial" = 1 keeps it
// inert. A service of the scene container (inject it as Ref<TutorialManager>);
// its start-up runs at execution order −10, after the containers.
class TutorialManager : public Platform::Component {
 public:
  Platform::Ref<Platform::Transform> canvasTarget;   // the world marker, moved onto each step's target
  Platform::Ref<Platform::TextLabel> tutorialText;    // shows the current step's text
  std::vector<TutorialStep> tutorialSteps;            // element n describes step n
  std::vector<TutorialStep> tutorialStepsCity;        // a second list, only handed out by GetTutorialSteps(true)

  // Proposes stepName; every proposer passes isStart false. Taken only when
  // it is the current step + 1, the tutorial is enabled and not within 0.2 s
  // of the last step taken; otherwise ignored without a word.
  void NextStep(TutorialStepName stepName, bool isStart);
  // For a screen button: glides the camera to the current step's target and back.
  void ButtonCameraTarget();
  // The current step; −1 before the first.
  std::int32_t GetStep() const { return _currentStep; }
  const std::vector<TutorialStep>& GetTutorialSteps(bool stepsForCity) const;

  bool IsTutorialEnabled() const { return isTutorialEnabled; }
  // True within 0.2 s of a step taken: proposals are dropped.
  bool GuardActive() const { return _isActive; }

  void Awake() override;
  void OnDisable() override;

  static void Describe(Platform::ComponentFields<TutorialManager>& fields);

  static inline const std::string CURRENT_STEP_KEY = "_currentStep";
  static inline const std::string COMPLETED_KEY = "TutorialCompleted";  // + step number
  static inline const std::string DISABLED_KEY = "Tutorial";            // 1: the tutorial is off

 private:
  static constexpr float GUARD_SECONDS = 0.2f;
  static constexpr float CAMERA_INTERVAL = 0.8f;     // [s] glide each way
  static constexpr float CAMERA_DELAY = 0.5f;        // [s] before a step's glide
  static constexpr float CAMERA_HOLD = 1.0f;         // [s] at the target

  void RunStepActions(std::int32_t step);
  Platform::Sequence ReleaseGuard();
  // Reports scene errors in the step list once, at start-up.
  void CheckSteps() const;

  Platform::Ref<::Player::Wallet::Wallet> _wallet;  // injected
  Platform::Ref<Lumora::IdleArcade::ArcadeCompass> _arcadeCompass;
  bool isTutorialEnabled = true;
  std::int32_t _currentStep = -1;
  Platform::Ref<Camera::CameraScript> _cameraScript;
  bool _isActive = false;
};

}  // namespace GAME::Tutorial
