#pragma once

#include <memory>
#include <vector>

#include "lumora/creative_tracker/InputEventPoint.h"
#include "platform/input/Key.h"

namespace Lumora::CreativeTracker {

// Keyboard input as playable code should read it when runs are to be
// replayed: live key presses, and during playback the recorded ones too.
class CreativeInput {
 public:
  // Installs a recording: from now on its key presses count (frame by frame).
  static void SetData(std::shared_ptr<const InputEventPoints> points);
  // Ends playback (the owner of the recording went away).
  static void Clear();
  static bool isSetUp() { return _setUp; }

  // Whether the key went down in this frame of the current world: live, or
  // in the recording's record of this frame.
  static bool GetKeyDown(Platform::Key key);
  // The recorded keys of a frame (empty without playback or record).
  static std::vector<Platform::Key> RecordedKeys(std::int64_t frame);

 private:
  static std::shared_ptr<const InputEventPoints> _inputEventPoints;
  static bool _setUp;
};

}  // namespace Lumora::CreativeTracker
