#pragma once

#include "lumora/idle_arcade/ImageProgressUI.h"
#include "lumora/idle_arcade/TimerButton.h"
#include "platform/physics/CharacterController.h"
#include "platform/scene/SceneEvent.h"

namespace Lumora::IdleArcade {

// A floor button for any character (a CharacterController): after standing
// on it for timeToTrigger seconds, the calls bound in the scene run.
class TimedCallButton : public TimerButton<Platform::CharacterController, ImageProgressUI> {
 public:
  Platform::SceneEvent<> onAction;

  static void Describe(Platform::ComponentFields<TimedCallButton>& fields);

 protected:
  void DoAction(Platform::CharacterController& other) override;
};

}  // namespace Lumora::IdleArcade
