#pragma once

#include <optional>
#include <string_view>

namespace App::Autoplay {

// How the autoplay player plays. Steady takes the shortest way through the
// game; Newcomer plays like a first-time player: grabs whatever lies about,
// wanders, takes the stairs for no reason and empties its hands into the
// bin only when nothing else goes on.
enum class AutoplayStyle { Steady, Newcomer };

// "steady" or "newcomer"; none for any other text.
std::optional<AutoplayStyle> ParseAutoplayStyle(std::string_view text);

}  // namespace App::Autoplay
