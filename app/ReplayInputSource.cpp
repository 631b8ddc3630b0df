/*
 * Feeds a recording into the world's input by frame number, not by time. Each poll runs the live
 * source first and then lays the recorded joystick and keys over it, so the recording wins where
 * both speak.
 */
#include "app/ReplayInputSource.h"

#include "lumora/creative_tracker/CreativeInput.h"
#include "lumora/creative_tracker/CreativeJoystickAdapter.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace App {

using Lumora::CreativeTracker::CreativeInput;
using Lumora::CreativeTracker::CreativeJoystickAdapter;

ReplayInputSource::ReplayInputSource(std::shared_ptr<const Lumora::CreativeTracker::InputEventPoints> recording,
                                     std::unique_ptr<Platform::InputSource> live, const Platform::World& world)
    : _live(std::move(live)), _world(world) {
  CreativeInput::SetData(recording);
  CreativeJoystickAdapter::SetData(std::move(recording));
}

ReplayInputSource::~ReplayInputSource() {
  CreativeInput::Clear();
  CreativeJoystickAdapter::Clear();
}

void ReplayInputSource::Poll(double time, Platform::Input& input) {
  if (_live) _live->Poll(time, input);
  // The last frame's keys are let go before the new ones go down, so a key recorded in two frames
  // running is released and pressed again, not held.
  for (const Platform::Key key : _pressed) input.ReleaseKey(key);
  // The world counts this frame before it polls, so this is the frame the recorder stored.
  const std::int64_t frame = _world.GetTime().frameCount();
  if (const auto direction = CreativeJoystickAdapter::RecordedDirection(frame)) input.SetJoystick(*direction);
  _pressed = CreativeInput::RecordedKeys(frame);
  for (const Platform::Key key : _pressed) input.PressKey(key);
}

}  // namespace App
