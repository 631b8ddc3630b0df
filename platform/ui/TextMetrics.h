#pragma once

#include <string_view>

namespace Platform {

// How wide text comes out, for laying it out: the window's font, or a
// fixed-width stand-in where nothing is drawn.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Width [points] of one line of text (no line breaks) at a font size
  // [points, the height of a line]. Widths of pieces add up to the width of
  // the whole.
  virtual float LineWidth(std::string_view text, float points) const = 0;
};

}  // namespace Platform
