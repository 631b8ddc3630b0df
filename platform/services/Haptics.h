#pragma once

#include <functional>

namespace Platform {

class EventLog;

enum class HapticPulse { Light, Medium };

// Haptic feedback. Counts every pulse (tests read the counts); the window
// backend installs an output that rumbles a gamepad.
class Haptics {
 public:
  using Output = std::function<void(HapticPulse)>;

  // events: where each pulse is recorded as it happens; none for a bare service.
  explicit Haptics(EventLog* events = nullptr) : _events(events) {}

  void LightImpact() { Pulse(HapticPulse::Light); }
  void MediumImpact() { Pulse(HapticPulse::Medium); }
  void Pulse(HapticPulse pulse);

  int lightPulses() const { return _light; }
  int mediumPulses() const { return _medium; }
  // Switched off, pulses are neither counted nor sent (the vibration setting).
  void SetEnabled(bool enabled) { _enabled = enabled; }
  bool enabled() const { return _enabled; }
  void SetOutput(Output output) { _output = std::move(output); }

 private:
  int _light = 0;
  int _medium = 0;
  bool _enabled = true;
  Output _output;
  EventLog* _events;
};

}  // namespace Platform
