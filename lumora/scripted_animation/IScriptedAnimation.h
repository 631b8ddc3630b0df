#pragma once

namespace Lumora::ScriptedAnimation {

// A closed-form flight curve: sets the local pose of its target transform for
// a normalised time. Implementations do no search and no allocation per frame.
class IScriptedAnimation {
 public:
  virtual ~IScriptedAnimation() = default;
  // t is the normalised time, expected in 0 … 1; t = 1 leaves the final pose.
  virtual void AnimateFrame(float t) = 0;
};

}  // namespace Lumora::ScriptedAnimation
