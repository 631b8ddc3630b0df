/*
 * Merges the built-in frame, time and preference values with sections from a process-wide registry
 * into one JSON object.
 */
#include "platform/core/StateReport.h"

#include <map>

#include "platform/core/World.h"
#include "platform/prefs/PreferenceStore.h"

namespace Platform {

namespace {
// Built on first call, so registrations during static initialization find it ready.
std::map<std::string, StateReport::Section>& Sections() {
  static std::map<std::string, StateReport::Section> sections;
  return sections;
}
}  // namespace

// A second section under the same name replaces the first.
void StateReport::Add(std::string name, Section section) { Sections()[std::move(name)] = std::move(section); }

nlohmann::json StateReport::Build(const World& world) {
  nlohmann::json state = nlohmann::json::object();
  state["frames"] = world.GetTime().frameCount();
  state["time"] = world.GetTime().time();
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& [key, value] : world.GetPrefs().All()) {
    std::visit([&prefs, &key = key](const auto& v) { prefs[key] = v; }, value);
  }
  state["prefs"] = std::move(prefs);
  // Runs in name order, after the built-in keys are set.
  for (const auto& [name, section] : Sections()) section(world, state);
  return state;
}

}  // namespace Platform
