#pragma once

#include <cstdint>
#include <string>

namespace App {

class Session;

// What a headless run did.
struct HeadlessRun {
  std::int64_t frames = 0;
  double gameSeconds = 0.0;  // [s] of game time
  double wallSeconds = 0.0;  // [s] it took on the clock
  std::string finalWords;    // ProgressWords of the end, with progress only
};

// Runs the session's world without a window: a fixed frame time of 1/fps,
// as fast as the machine allows, for --frames, --seconds or fallbackSeconds
// or until the game asks to quit, then writes --dump-state if asked. With
// progress it looks at the state once a second of game time and prints a
// ProgressLine whenever the words change.
HeadlessRun RunHeadless(Session& session, double fallbackSeconds, bool progress);

}  // namespace App
