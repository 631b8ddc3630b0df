#pragma once

#include <array>
#include <optional>

#include "platform/scene/EnumTable.h"

namespace Platform {

// Keyboard keys the game and its tools read.
enum class Key {
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Escape, Space, Return, Tab, Backspace, UpArrow, DownArrow, LeftArrow, RightArrow, F11,
};

template <>
struct EnumTable<Key> {
  static constexpr std::array<EnumEntry<Key>, 46> entries{{
      {Key::A, "A"}, {Key::B, "B"}, {Key::C, "C"}, {Key::D, "D"}, {Key::E, "E"}, {Key::F, "F"},
      {Key::G, "G"}, {Key::H, "H"}, {Key::I, "I"}, {Key::J, "J"}, {Key::K, "K"}, {Key::L, "L"},
      {Key::M, "M"}, {Key::N, "N"}, {Key::O, "O"}, {Key::P, "P"}, {Key::Q, "Q"}, {Key::R, "R"},
      {Key::S, "S"}, {Key::T, "T"}, {Key::U, "U"}, {Key::V, "V"}, {Key::W, "W"}, {Key::X, "X"},
      {Key::Y, "Y"}, {Key::Z, "Z"}, {Key::Alpha0, "0"}, {Key::Alpha1, "1"}, {Key::Alpha2, "2"},
      {Key::Alpha3, "3"}, {Key::Alpha4, "4"}, {Key::Alpha5, "5"}, {Key::Alpha6, "6"}, {Key::Alpha7, "7"},
      {Key::Alpha8, "8"}, {Key::Alpha9, "9"}, {Key::Escape, "Escape"}, {Key::Space, "Space"},
      {Key::Return, "Return"}, {Key::Tab, "Tab"}, {Key::Backspace, "Backspace"}, {Key::UpArrow, "UpArrow"},
      {Key::DownArrow, "DownArrow"}, {Key::LeftArrow, "LeftArrow"}, {Key::RightArrow, "RightArrow"},
      {Key::F11, "F11"},
  }};
};

inline constexpr int kKeyCount = static_cast<int>(Key::F11) + 1;

// The platform's keyboard key numbering, as stored in files: letters are
// their lowercase ASCII codes (115 for S), digits theirs (48 for 0), Escape
// 27, Space 32, Return 13, Tab 9, Backspace 8; the arrows 273 (up), 274
// (down), 275 (right), 276 (left) and F11 292.
int KeyCode(Key key);
// The key of a code; nothing for a code the platform has no key for.
std::optional<Key> KeyFromCode(int code);

}  // namespace Platform
