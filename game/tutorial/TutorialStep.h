#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/tutorial/TutorialStepName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/FieldTablesFwd.h"
#include "platform/ui/Button.h"

namespace GAME::Tutorial {

// One step of the tutorial as the scene describes it; the step list is
// indexed by step number. Its actions run when the step becomes current.
struct TutorialStep {
  std::string text;                               // the instruction shown while the step is current
  TutorialStepName stepID = TutorialStepName::BuyTable;  // the step this element describes: its index
  Platform::Ref<Platform::Transform> target;     // camera, marker and compass point here; none: set dontMoveCamera
  bool dontMoveCamera = false;
  std::int32_t moneyForStep = 0;  // coins given whenever the actions run (> 0)
  std::vector<Platform::Ref<Platform::GameObject>> disableObjects;
  std::vector<Platform::Ref<Platform::GameObject>> enableObjects;
  std::vector<Platform::Ref<Platform::SphereCollider>> disableCollider;
  std::vector<Platform::Ref<Platform::SphereCollider>> enableCollider;
  std::vector<Platform::Ref<Platform::Button>> disableButtons;
  std::vector<Platform::Ref<Platform::Button>> enableButtons;
  std::int32_t isCompleted = 0;  // 1 once the actions ran; loaded at start-up

  static void Describe(Platform::RecordFields<TutorialStep>& fields);
};

}  // namespace GAME::Tutorial
