#pragma once

#include <string_view>

#include "platform/ui/TextMetrics.h"

namespace App::Autoplay {

// Text widths where no font is loaded (headless play): every character is
// as wide as an average glyph of the window's font, so the screen's layout
// comes out close to the window's.
class FixedWidthMetrics : public Platform::TextMetrics {
 public:
  static constexpr float kGlyphWidth = 0.55f;  // [line heights] per character

  float LineWidth(std::string_view text, float points) const override;
};

}  // namespace App::Autoplay
