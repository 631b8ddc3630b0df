#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace App::Autoplay {

// Reads a coin amount the way the game writes it on labels: "0", "35",
// "1.5K", "2.0M" (one thousands suffix of the game's money format). The
// amount behind a shortened label is known only to its tenth: "1.5K" reads
// as 1500. Empty for text that is no amount ("Mixer", "0/1", "").
std::optional<std::int64_t> ReadMoney(std::string_view text);

}  // namespace App::Autoplay
