/*
 * Matches the exact, case-sensitive words "steady" and "newcomer" to their styles; other text
 * gives nullopt.
 */
#include "app/autoplay/AutoplayStyle.h"

namespace App::Autoplay {

std::optional<AutoplayStyle> ParseAutoplayStyle(std::string_view text) {
  if (text == "steady") return AutoplayStyle::Steady;
  if (text == "newcomer") return AutoplayStyle::Newcomer;
  return std::nullopt;
}

}  // namespace App::Autoplay
