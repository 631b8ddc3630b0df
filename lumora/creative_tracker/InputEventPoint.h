#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "lumora/basic/RecordSerializer.h"
#include "platform/math/Math.h"

namespace Lumora::CreativeTracker {

// The input of one recorded frame: the joystick direction and the keys that
// went down (absent when none did), as the platform's key codes.
struct InputEventPoint {
  static constexpr std::string_view RecordTypeName = "InputEventPoint";

  std::int32_t frame = 0;  // frame number since the start of the run
  std::optional<std::vector<std::int32_t>> keyCodes;
  float jx = 0.0f;
  float jy = 0.0f;

  InputEventPoint() = default;
  InputEventPoint(std::int32_t frameNumber, Platform::Vector2 direction)
      : frame(frameNumber), jx(direction.x), jy(direction.y) {}
  InputEventPoint(std::int32_t frameNumber, std::vector<std::int32_t> keys) : frame(frameNumber), keyCodes(std::move(keys)) {}
  friend bool operator==(const InputEventPoint&, const InputEventPoint&) = default;

  static void DescribeMembers(Basic::RecordMembers<InputEventPoint>& members) {
    members.Member("frame", &InputEventPoint::frame)
        .Member("keyCodes", &InputEventPoint::keyCodes)
        .Member("jx", &InputEventPoint::jx)
        .Member("jy", &InputEventPoint::jy);
  }
};

// A loaded recording: its frames by number.
using InputEventPoints = std::map<std::int32_t, InputEventPoint>;

}  // namespace Lumora::CreativeTracker
