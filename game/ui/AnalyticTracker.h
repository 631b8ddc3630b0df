#pragma once

#include <string_view>

namespace GAME::UI {

// The analytics hook: the game reports milestones here ("Tutorial_3",
// "2_Floor_1"). It sends nothing anywhere; the game has no network.
class AnalyticTracker {
 public:
  static void GATrack(std::string_view /*name*/) {}
};

}  // namespace GAME::UI
