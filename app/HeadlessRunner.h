#pragma once

#include <cstdint>
#include <string>

namespace App {

class Session;

// How a headless run goes and when it ends.
struct HeadlessPlan {
  double fallbackSeconds = 0.0;  // [s] of game time without --frames or --seconds
  // Look at the state once a second of game time and print a ProgressLine
  // whenever the words change.
  bool progressLines = false;
  // End as soon as the tutorial reaches its last step, unless it stood there
  // when the run began.
  bool untilTutorialDone = false;
};

// What a headless run did.
struct HeadlessRun {
  std::int64_t frames = 0;
  double gameSeconds = 0.0;  // [s] of game time
  double wallSeconds = 0.0;  // [s] it took on the clock
  std::string finalWords;    // ProgressWords of the end, with progress lines only
  int stopSignal = 0;        // SIGINT (Ctrl+C) or SIGTERM when one ended it early, else 0
};

// Runs the session's world without a window: a fixed frame time of 1/fps,
// as fast as the machine allows, for --frames, --seconds or the plan's
// fallback, until the game asks to quit or the plan's end comes, then
// writes --dump-state if asked. Ctrl+C and SIGTERM end the run after the
// frame in progress, as if it had run out, so the session still closes
// (and a demo's own folder is still removed).
HeadlessRun RunHeadless(Session& session, const HeadlessPlan& plan);

}  // namespace App
