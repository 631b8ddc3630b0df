#pragma once

#include <memory>
#include <vector>

#include "lumora/creative_tracker/InputEventPoint.h"
#include "platform/input/InputSource.h"
#include "platform/input/Key.h"

namespace Platform {
class World;
}

namespace App {

// Plays a recording into the world's input, frame by frame: on every
// recorded frame the recorded joystick direction replaces the live one and
// the recorded keys go down (for that frame). A live source (a script) still
// feeds everything else. While it lives the recording is also installed as
// the library's playback (CreativeInput, the joystick adapters).
class ReplayInputSource : public Platform::InputSource {
 public:
  ReplayInputSource(std::shared_ptr<const Lumora::CreativeTracker::InputEventPoints> recording,
                    std::unique_ptr<Platform::InputSource> live, const Platform::World& world);
  ~ReplayInputSource() override;
  ReplayInputSource(const ReplayInputSource&) = delete;
  ReplayInputSource& operator=(const ReplayInputSource&) = delete;

  void Poll(double time, Platform::Input& input) override;

 private:
  std::unique_ptr<Platform::InputSource> _live;
  const Platform::World& _world;
  std::vector<Platform::Key> _pressed;  // recorded keys of the last frame, released at the next
};

}  // namespace App
