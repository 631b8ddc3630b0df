/*
 * Runs one animation at a time as a countdown: Play stores the animation and sets the remaining
 * time, and Update lowers it and passes on the share already played. A remaining time above zero
 * implies an animation is held, which is why Update uses it without a null check.
 */
#include "lumora/scripted_animation/ScriptedAnimationPlayer.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::ScriptedAnimation {

namespace {
const Platform::ComponentRegistration<ScriptedAnimationPlayer> registration("ScriptedAnimationPlayer");
}

void ScriptedAnimationPlayer::Play(std::unique_ptr<IScriptedAnimation> scriptedAnimation, float length,
                                   bool disableOnEnd, bool destroyOnEnd, ScriptedAnimationCallback callback) {
  // Tested before the null check, so a null animation with no length is ignored without an
  // exception.
  if (!(length > 0.0f)) return;  // also refuses NaN
  if (!scriptedAnimation) throw std::invalid_argument("ScriptedAnimationPlayer.Play needs an animation");
  ++_plays;
  _scriptedAnimation = std::move(scriptedAnimation);
  _callback = std::move(callback);
  _disableOnEnd = disableOnEnd;
  _destroyOnEnd = destroyOnEnd;
  _t = length;
  _animationLength = length;
  _scriptedAnimation->AnimateFrame(0.0f);
}

void ScriptedAnimationPlayer::Update() {
  if (_t <= 0.0f) return;
  // Stopping at 0 absorbs a frame that overshoots the end. With length 2, a first step of 0.5
  // leaves 1.5 and gives t = 0.25.
  _t = std::max(_t - GetWorld().GetTime().deltaTime(), 0.0f);
  _scriptedAnimation->AnimateFrame(_t > 0.0f ? 1.0f - _t / _animationLength : 1.0f);
  if (_t > 0.0f) return;

  // The callback may start the next flight on this runner; what ends here
  // is decided by the animation that just finished.
  const bool destroy = _destroyOnEnd;
  // Copied before the callback runs, because a Play inside it overwrites both flags.
  const bool disable = _disableOnEnd;
  const std::uint64_t playsBefore = _plays;
  // Taken out of the member first, so a Play inside the callback can store a new one without
  // replacing the function that is running.
  if (ScriptedAnimationCallback callback = std::exchange(_callback, nullptr)) callback();
  if (destroy) GetWorld().Destroy(gameObject());
  if (disable && _plays == playsBefore) SetEnabled(false);
}

}  // namespace Lumora::ScriptedAnimation
