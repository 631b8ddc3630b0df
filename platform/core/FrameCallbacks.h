#pragma once

#include <cstdint>
#include <type_traits>

namespace Platform {

class Component;

// The per-frame callbacks of a component type. The frame loop keeps one list
// per callback and lists a component only in those its type overrides.
enum class FrameCallbacks : std::uint8_t { None = 0, FixedUpdate = 1, Update = 2, LateUpdate = 4, All = 7 };

constexpr FrameCallbacks operator|(FrameCallbacks a, FrameCallbacks b) {
  return static_cast<FrameCallbacks>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool Contains(FrameCallbacks set, FrameCallbacks callback) {
  return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(callback)) != 0;
}

// The callbacks T overrides, from its static type: &T::Update names the
// base's own function unless T, or a class between, declares one.
template <class T>
constexpr FrameCallbacks FrameCallbacksOf() {
  using Inherited = void (Component::*)();
  FrameCallbacks set = FrameCallbacks::None;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Inherited>) set = set | FrameCallbacks::FixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::Update), Inherited>) set = set | FrameCallbacks::Update;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Inherited>) set = set | FrameCallbacks::LateUpdate;
  return set;
}

}  // namespace Platform
