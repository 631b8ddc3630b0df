#pragma once

#include <cstdint>
#include <memory>

#include "lumora/scripted_animation/IScriptedAnimation.h"
#include "lumora/scripted_animation/ScriptedAnimationCallback.h"
#include "platform/core/Component.h"

namespace Lumora::ScriptedAnimation {

// Plays one curve over a length of game time: every frame it advances a
// normalised time from 0 to 1 and hands it to the curve. The last frame is
// always exactly t = 1. Usually sits on an item next to its inner visual.
class ScriptedAnimationPlayer : public Platform::Component {
 public:
  // Starts animation over length seconds and applies its first frame (t = 0)
  // at once. A length ≤ 0 is ignored entirely: nothing is stored and a running
  // animation continues. Otherwise a running animation is replaced at once,
  // with no final frame and no callback. At the end, in this order: callback,
  // then (destroyOnEnd) this object is destroyed at the end of the frame,
  // then (disableOnEnd) this component is disabled. Play does not re-enable a
  // disabled runner; the caller does. Throws std::invalid_argument for a null
  // animation.
  void Play(std::unique_ptr<IScriptedAnimation> scriptedAnimation, float length, bool disableOnEnd, bool destroyOnEnd,
            ScriptedAnimationCallback callback = {});

  // Seconds of the current animation still to play; 0 when idle.
  float remainingTime() const { return _t; }
  bool isPlaying() const { return _t > 0.0f; }

  void Update() override;

 private:
  ScriptedAnimationCallback _callback;
  float _t = 0.0f;                // [s] time remaining; runs while > 0
  float _animationLength = 1.0f;  // [s] > 0
  bool _disableOnEnd = false;
  bool _destroyOnEnd = false;
  // The curve being played; the last one stays owned until replaced.
  std::unique_ptr<IScriptedAnimation> _scriptedAnimation;
  // Counts Play calls, so an end callback that starts a new animation keeps
  // the runner enabled for it.
  std::uint64_t _plays = 0;
};

}  // namespace Lumora::ScriptedAnimation
