#pragma once

#include <functional>

namespace Lumora::ScriptedAnimation {

// Called once when a played animation reaches its end; may be empty.
using ScriptedAnimationCallback = std::function<void()>;

}  // namespace Lumora::ScriptedAnimation
