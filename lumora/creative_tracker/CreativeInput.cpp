/*
 * Merges live key presses with those of an installed recording. The recording is static, so one is
 * shared by every caller until Clear, and the current world's frame number selects the record to
 * read.
 */
#include "lumora/creative_tracker/CreativeInput.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Lumora::CreativeTracker {

std::shared_ptr<const InputEventPoints> CreativeInput::_inputEventPoints;
bool CreativeInput::_setUp = false;

void CreativeInput::SetData(std::shared_ptr<const InputEventPoints> points) {
  _inputEventPoints = std::move(points);
  _setUp = true;
}

void CreativeInput::Clear() {
  _inputEventPoints.reset();
  _setUp = false;
}

std::vector<Platform::Key> CreativeInput::RecordedKeys(std::int64_t frame) {
  std::vector<Platform::Key> keys;
  if (!_setUp || !_inputEventPoints) return keys;
  const auto found = _inputEventPoints->find(static_cast<std::int32_t>(frame));
  if (found == _inputEventPoints->end() || !found->second.keyCodes) return keys;
  for (const std::int32_t code : *found->second.keyCodes) {
    // A code that maps to no key is skipped, so the rest of the frame's keys still count.
    if (const auto key = Platform::KeyFromCode(code)) keys.push_back(*key);
  }
  return keys;
}

bool CreativeInput::GetKeyDown(Platform::Key key) {
  const Platform::World* world = Platform::World::Current();
  if (!world) throw std::logic_error("CreativeInput needs a running world");
  // Recorded keys add to live ones rather than replace them, so a player can still press keys
  // during playback.
  if (world->GetInput().GetKeyDown(key)) return true;
  const std::vector<Platform::Key> recorded = RecordedKeys(world->GetTime().frameCount());
  return std::find(recorded.begin(), recorded.end(), key) != recorded.end();
}

}  // namespace Lumora::CreativeTracker
