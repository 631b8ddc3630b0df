/*
 * Passes each poll straight to the window's controls, ignoring the time.
 */
#include "platform/backend/window/WindowInputSource.h"

#include "platform/backend/window/WindowControls.h"

namespace Platform {

void WindowInputSource::Poll(double /*time*/, Input& input) { _controls.Feed(input); }

}  // namespace Platform
