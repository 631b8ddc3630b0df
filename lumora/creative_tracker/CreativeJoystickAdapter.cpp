/*
 * Chooses between a recorded and a live joystick direction. The recording is static and shared by
 * all adapters, while the live direction comes from each concrete adapter's GetRealDirection.
 */
#include "lumora/creative_tracker/CreativeJoystickAdapter.h"

#include "platform/core/World.h"
#include "platform/scene/ComponentRegistration.h"

namespace Lumora::CreativeTracker {

namespace {
const Platform::ComponentRegistration<CreativeJoystickAdapter> registration("CreativeJoystickAdapter");
}

std::shared_ptr<const InputEventPoints> CreativeJoystickAdapter::_inputEventPoints;
bool CreativeJoystickAdapter::_isSetUp = false;

void CreativeJoystickAdapter::SetData(std::shared_ptr<const InputEventPoints> points) {
  _inputEventPoints = std::move(points);
  _isSetUp = true;
}

void CreativeJoystickAdapter::Clear() {
  _inputEventPoints.reset();
  _isSetUp = false;
}

std::optional<Platform::Vector2> CreativeJoystickAdapter::RecordedDirection(std::int64_t frame) {
  if (!_isSetUp || !_inputEventPoints) return std::nullopt;
  const auto found = _inputEventPoints->find(static_cast<std::int32_t>(frame));
  if (found == _inputEventPoints->end()) return std::nullopt;
  return Platform::Vector2{found->second.jx, found->second.jy};
}

Platform::Vector2 CreativeJoystickAdapter::Direction() {
  // A record wins even when its direction is zero: with {0, 0} recorded for frame 120, a stick
  // pushed in that frame is ignored. Only a frame without a record falls through to the live
  // stick.
  if (const auto recorded = RecordedDirection(GetWorld().GetTime().frameCount())) return *recorded;
  return GetRealDirection();
}

}  // namespace Lumora::CreativeTracker
