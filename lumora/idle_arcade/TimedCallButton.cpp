/*
 * Registers a floor button whose action, run by the TimerButton countdown, invokes the calls bound
 * to onAction.
 */
#include "lumora/idle_arcade/TimedCallButton.h"

namespace Lumora::IdleArcade {

namespace {
const Platform::ComponentRegistration<TimedCallButton> registration("TimedCallButton");
}

void TimedCallButton::Describe(Platform::ComponentFields<TimedCallButton>& fields) {
  // Adds the fields shared by timer buttons before its own.
  DescribeTimerButton(fields);
  fields.Field("onAction", &TimedCallButton::onAction);
}

void TimedCallButton::DoAction(Platform::CharacterController& /*other*/) { onAction.Invoke(); }

}  // namespace Lumora::IdleArcade
