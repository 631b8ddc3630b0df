#pragma once

#include <memory>
#include <optional>

#include "lumora/creative_tracker/InputEventPoint.h"
#include "platform/core/Component.h"
#include "platform/math/Math.h"

namespace Lumora::CreativeTracker {

// The joystick as playable code should read it when runs are to be replayed:
// the live direction, replaced during playback by the recorded one on every
// recorded frame. A concrete adapter says where the live direction comes from.
class CreativeJoystickAdapter : public Platform::Component {
 public:
  // Installs a recording for every adapter.
  static void SetData(std::shared_ptr<const InputEventPoints> points);
  static void Clear();
  static bool isSetUp() { return _isSetUp; }
  // The recorded direction of a frame; nothing without playback or record.
  static std::optional<Platform::Vector2> RecordedDirection(std::int64_t frame);

  // The live direction, components in −1 … 1.
  virtual Platform::Vector2 GetRealDirection() = 0;
  Platform::Vector2 RealDirection() { return GetRealDirection(); }
  // The recorded direction of this frame during playback, else the live one.
  Platform::Vector2 Direction();

 private:
  static std::shared_ptr<const InputEventPoints> _inputEventPoints;
  static bool _isSetUp;
};

}  // namespace Lumora::CreativeTracker
