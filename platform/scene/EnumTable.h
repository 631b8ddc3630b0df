#pragma once

#include <algorithm>
#include <optional>
#include <string_view>

namespace Platform {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// Specialise with `static constexpr std::array<EnumEntry<E>, N> entries` to let
// scene files name the values and code print them.
template <class E>
struct EnumTable;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTable<E>::entries; };

// The value's name, or empty text for a value without one.
template <NamedEnum E>
std::string_view EnumName(E value) {
  for (const auto& entry : EnumTable<E>::entries) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  for (const auto& entry : EnumTable<E>::entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

}  // namespace Platform
