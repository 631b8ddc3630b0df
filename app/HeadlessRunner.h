#pragma once

namespace App {

class Session;

// Runs the session's world without a window: a fixed frame time of 1/fps,
// as fast as the machine allows, until the frame budget is spent or the game
// asks to quit. With a progress interval > 0 it prints one line of the live
// state every that many seconds of game time.
int RunHeadless(Session& session, double fallbackSeconds, double progressInterval);

}  // namespace App
