/*
 * Reads a colour from a hex string or from an array of three or four numbers, with alpha 1 when it
 * is left out.
 */
#include "platform/scene/FieldCodec.h"

namespace Platform {

void FieldCodec<Color>::Read(const nlohmann::json& value, Color& out, ReadContext& context) {
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    // Checking length and digits first means std::stoi below sees exactly two hex digits each
    // time.
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                         text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shapeOk) context.Fail("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + Describe(value));
    const auto channel = [&](std::size_t at) { return static_cast<float>(std::stoi(text.substr(at, 2), nullptr, 16)) / 255.0f; };
    // The offsets skip '#': "#ff800040" gives 1, 128/255, 0 and 64/255.
    out = {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : 1.0f};
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
    context.Fail("expected a colour [r, g, b, a] or \"#rrggbb\", got " + Describe(value));
  }
  // Preset to 1 so that a three-number array comes out opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto scope = context.Enter(i);
    if (!value[i].is_number()) context.Fail("expected a number, got " + Describe(value[i]));
    channels[i] = value[i].get<float>();
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace Platform
