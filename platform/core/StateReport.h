#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

class World;

// The live state of a run as JSON (for --dump-state): "frames", "time",
// "prefs" (every preference key with its value), and one section per game
// area, each added by that area through a StateReportRegistration.
class StateReport {
 public:
  // Writes its part into the state object (usually one key named after the section).
  using Section = std::function<void(const World&, nlohmann::json& state)>;

  static void Add(std::string name, Section section);
  static nlohmann::json Build(const World& world);
};

struct StateReportRegistration {
  StateReportRegistration(std::string name, StateReport::Section section) {
    StateReport::Add(std::move(name), std::move(section));
  }
};

}  // namespace Platform
