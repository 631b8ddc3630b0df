#pragma once

namespace Lumora::IdleArcade {

// What a timed floor zone shows, for the state dump and tests.
class ITimerZone {
 public:
  virtual ~ITimerZone() = default;
  // The progress last shown, 0 … 1.
  virtual float Progress() const = 0;
  // A character stands in it and the timer runs.
  virtual bool Counting() const = 0;
  // A process started by the action is stepping (always false for buttons).
  virtual bool Processing() const = 0;
};

}  // namespace Lumora::IdleArcade
