#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace Platform::RichText {

// A stretch of label text in one colour.
struct Run {
  std::string text;
  std::optional<Color> color;  // empty: the label's own colour
};

// Splits text with colour tags (<color=#rrggbb>…</color>, also #rrggbbaa,
// nestable) into runs, in order; the tags themselves are dropped as
// TextLabel::PlainText drops them. A colour that cannot be read keeps the
// surrounding colour; an unclosed tag lasts to the end.
std::vector<Run> Parse(std::string_view text);

}  // namespace Platform::RichText
