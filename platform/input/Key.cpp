/*
 * Converts between keys and their stored numbers; the reverse lookup searches the forward mapping,
 * so the two directions cannot disagree.
 */
#include "platform/input/Key.h"

namespace Platform {

int KeyCode(Key key) {
  // Relies on the letters standing consecutively in Key: S is 18 places after A, so it gives 97 +
  // 18 = 115.
  if (key >= Key::A && key <= Key::Z) return 'a' + (static_cast<int>(key) - static_cast<int>(Key::A));
  if (key >= Key::Alpha0 && key <= Key::Alpha9) return '0' + (static_cast<int>(key) - static_cast<int>(Key::Alpha0));
  switch (key) {
    case Key::Escape: return 27;
    case Key::Space: return 32;
    case Key::Return: return 13;
    case Key::Tab: return 9;
    case Key::Backspace: return 8;
    case Key::UpArrow: return 273;
    case Key::DownArrow: return 274;
    case Key::RightArrow: return 275;
    case Key::LeftArrow: return 276;
    case Key::F11: return 292;
    default: return -1;  // every key is named above
  }
}

std::optional<Key> KeyFromCode(int code) {
  for (int index = 0; index < kKeyCount; ++index) {
    const auto key = static_cast<Key>(index);
    if (KeyCode(key) == code) return key;
  }
  return std::nullopt;
}

}  // namespace Platform
