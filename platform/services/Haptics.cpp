/*
 * Counts enabled pulses by strength, then forwards them to any output.
 */
#include "platform/services/Haptics.h"

namespace Platform {

void Haptics::Pulse(HapticPulse pulse) {
  if (!_enabled) return;
  (pulse == HapticPulse::Light ? _light : _medium) += 1;
  if (_output) _output(pulse);
}

}  // namespace Platform
