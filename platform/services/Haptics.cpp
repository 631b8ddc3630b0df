/*
 * Turns a pulse into a count, an event line and a call to the output, in that order, and puts the
 * counts into the state report.
 */
#include "platform/services/Haptics.h"

#include "platform/core/StateReport.h"
#include "platform/core/World.h"
#include "platform/services/EventLog.h"

namespace Platform {

namespace {
// The pulses counted so far, for --dump-state.
const StateReportRegistration report("haptics", [](const World& world, nlohmann::json& state) {
  const Haptics& haptics = world.GetHaptics();
  state["haptics"] = {{"light", haptics.lightPulses()}, {"medium", haptics.mediumPulses()}};
});
}  // namespace

void Haptics::Pulse(HapticPulse pulse) {
  if (!_enabled) return;
  (pulse == HapticPulse::Light ? _light : _medium) += 1;
  if (_events) _events->Record("haptic", {{"pulse", pulse == HapticPulse::Light ? "light" : "medium"}});
  // Calling an empty std::function would throw, so without an output the pulse ends here.
  if (_output) _output(pulse);
}

}  // namespace Platform
