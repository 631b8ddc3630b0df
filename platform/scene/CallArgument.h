/*
 * Maps a bindable method's parameter type to a kind at compile time, and a kind to words for
 * messages.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Platform {

// The one argument a scene-bound method takes, if any.
enum class ArgumentKind { None, Bool, Int, Float, Text };
using CallArgument = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

// References and const are stripped first, so const std::string& counts as Text. The final
// static_assert depends on U, which makes it fire only when KindOf is instantiated with an
// unsupported type.
template <class T>
constexpr ArgumentKind KindOf() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) return ArgumentKind::Bool;
  else if constexpr (std::is_same_v<U, std::int32_t>) return ArgumentKind::Int;
  else if constexpr (std::is_same_v<U, float>) return ArgumentKind::Float;
  else if constexpr (std::is_same_v<U, std::string>) return ArgumentKind::Text;
  else static_assert(sizeof(U) == 0, "bindable methods take nothing, a bool, an int32_t, a float or a std::string");
}

constexpr std::string_view NameOf(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::None: return "nothing";
    case ArgumentKind::Bool: return "true or false";
    case ArgumentKind::Int: return "a whole number";
    case ArgumentKind::Float: return "a number";
    case ArgumentKind::Text: return "text";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

}  // namespace Platform
