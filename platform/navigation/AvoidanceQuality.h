#pragma once

#include <array>
#include <cstdint>

#include "platform/scene/EnumTable.h"

namespace Platform {

// How carefully walking agents steer round each other: each frame an agent
// tries velocities around its wish in rings, refined this many times, and
// takes the one least likely to collide. More refinements find a gap
// sooner and cost more; High is the crowd library's own setting.
enum class AvoidanceQuality : std::uint8_t {
  Low,     // refined once
  Medium,  // twice
  Good,    // three times
  High,    // five times
};

}  // namespace Platform

template <>
struct Platform::EnumTable<Platform::AvoidanceQuality> {
  using Q = Platform::AvoidanceQuality;
  static constexpr std::array<EnumEntry<Q>, 4> entries{
      {{Q::Low, "low"}, {Q::Medium, "medium"}, {Q::Good, "good"}, {Q::High, "high"}}};
};
