/*
 * Cuts a label's text into single-colour runs in one pass from left to right. Parse gathers plain
 * characters and, at a tag, first flushes them under the colour on top of its stack, then pushes
 * or pops. ParseHex turns a tag's value into a colour, or into nothing when it is malformed.
 */
#include "platform/render/RichText.h"

namespace Platform::RichText {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

// Reads two digits per channel: "#ff8000" gives 1, 128/255 and 0, and alpha keeps its preset 1
// unless nine characters are given.
std::optional<Color> ParseHex(std::string_view value) {
  if (value.empty() || value.front() != '#' || (value.size() != 7 && value.size() != 9)) return std::nullopt;
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
    int byte = 0;
    for (std::size_t k = i; k < i + 2; ++k) {
      const char c = value[k];
      const int digit = c >= '0' && c <= '9'   ? c - '0'
                        : c >= 'a' && c <= 'f' ? c - 'a' + 10
                        : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
      if (digit < 0) return std::nullopt;
      byte = byte * 16 + digit;
    }
    channels[channel] = static_cast<float>(byte) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::vector<Run> Parse(std::string_view text) {
  std::vector<Run> runs;
  std::vector<std::optional<Color>> stack;  // colours of the open tags
  std::string current;
  const auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({std::move(current), stack.empty() ? std::nullopt : stack.back()});
    current.clear();
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, kOpen.size(), kOpen) == 0) {
      // With no '>' further on, the opening is kept as ordinary text.
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        flush();
        std::optional<Color> color = ParseHex(text.substr(i + kOpen.size(), end - i - kOpen.size()));
        // An unreadable colour is still pushed, as a copy of the enclosing one, so that its
        // closing tag pops this entry and not the outer tag's.
        if (!color && !stack.empty()) color = stack.back();
        stack.push_back(color);
        i = end;
        continue;
      }
    }
    if (text.compare(i, kClose.size(), kClose) == 0) {
      flush();
      if (!stack.empty()) stack.pop_back();
      // One short of the tag's length, because the loop's ++i takes the last step.
      i += kClose.size() - 1;
      continue;
    }
    current += text[i];
  }
  flush();
  return runs;
}

}  // namespace Platform::RichText
