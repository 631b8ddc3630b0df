#pragma once

namespace App {

class Session;

// Plays the session's world in a window until it is closed (or, with
// --screenshot, writes the picture of frame --frames and returns).
int RunWindow(Session& session);

}  // namespace App
