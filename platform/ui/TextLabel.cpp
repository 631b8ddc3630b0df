/*
 * Ties TextLabel, its enum values and its fields to their text names, and strips colour tags from
 * a label's text in one pass.
 */
#include "platform/ui/TextLabel.h"

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<TextLabel> registration("TextLabel");
}

}  // namespace Platform

// Stands ahead of Describe because an explicit specialization must be declared before any use that
// would instantiate it.
template <>
struct Platform::EnumTable<Platform::TextLabel::Space> {
  using S = Platform::TextLabel::Space;
  static constexpr std::array<EnumEntry<S>, 2> entries{{{S::Screen, "Screen"}, {S::World, "World"}}};
};

template <>
struct Platform::EnumTable<Platform::TextLabel::Role> {
  using R = Platform::TextLabel::Role;
  static constexpr std::array<EnumEntry<R>, 4> entries{
      {{R::Price, "Price"}, {R::Wish, "Wish"}, {R::Sign, "Sign"}, {R::Caption, "Caption"}}};
};

namespace Platform {

void TextLabel::Describe(ComponentFields<TextLabel>& fields) {
  fields.Field("text", &TextLabel::text)
      .Field("color", &TextLabel::color)
      .Field("fontSize", &TextLabel::fontSize)
      .Field("space", &TextLabel::space)
      .Field("anchor", &TextLabel::anchor)
      .Field("role", &TextLabel::role);
}

std::string TextLabel::PlainText() const {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Near the end compare takes just the characters left, so a cut-off tag fails to match and
    // stays as text.
    if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
      const std::size_t end = text.find('>', i);
      if (end != std::string::npos) {
        // Stops on the '>' for ++i to step past: "<color=#ff0000>Hi</color>" gives "Hi". Without a
        // '>' the '<' is copied like any character.
        i = end;
        continue;
      }
    }
    plain += text[i];
  }
  return plain;
}

}  // namespace Platform
