#include "app/autoplay/FixedWidthMetrics.h"

namespace App::Autoplay {

float FixedWidthMetrics::LineWidth(std::string_view text, float points) const {
  float characters = 0.0f;
  // UTF-8: count the bytes that start a character.
  for (const char c : text) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1.0f : 0.0f;
  return characters * kGlyphWidth * points;
}

}  // namespace App::Autoplay
