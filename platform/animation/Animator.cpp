/*
 * Keeps animator parameters by small integer ids that one name table hands out for the whole
 * program, so an id made once works with any Animator. Each Animator holds its own values in maps
 * keyed by id, and a parameter that was not set reads as false or 0. A fired trigger is recorded
 * three ways: as pending until the next LateUpdate, as a name in firing order, and as a running
 * count. The last two are not cleared here, so code that looks after LateUpdate can still notice a
 * firing by comparing counts.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <map>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "platform/scene/ComponentRegistration.h"

namespace Platform {

namespace {
const ComponentRegistration<Animator> registration("Animator");

struct NameTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
NameTable& Names() {
  static NameTable table;
  return table;
}
}  // namespace

// The id is the table's size before insertion, so the first name gets 0, the next 1, and each id
// is also the index into names. Lookups by name come through here too, so merely asking about an
// unknown name registers it.
int Animator::StringToHash(std::string_view name) {
  NameTable& table = Names();
  const auto [it, inserted] = table.ids.try_emplace(std::string(name), static_cast<int>(table.names.size()));
  if (inserted) table.names.emplace_back(name);
  return it->second;
}

const std::string& Animator::NameOf(int id) {
  static const std::string unknown;
  const NameTable& table = Names();
  return id >= 0 && id < static_cast<int>(table.names.size()) ? table.names[static_cast<std::size_t>(id)] : unknown;
}

bool Animator::GetBool(int id) const {
  const auto found = _bools.find(id);
  return found != _bools.end() && found->second;
}

float Animator::GetFloat(int id) const {
  const auto found = _floats.find(id);
  return found == _floats.end() ? 0.0f : found->second;
}

int Animator::GetInteger(int id) const {
  const auto found = _integers.find(id);
  return found == _integers.end() ? 0 : found->second;
}

void Animator::SetTrigger(int id) {
  // Pending holds an id at most once, while the record below grows on each call: fired twice in
  // one frame, a trigger is pending once but counts 2.
  if (std::find(_pendingTriggers.begin(), _pendingTriggers.end(), id) == _pendingTriggers.end()) {
    _pendingTriggers.push_back(id);
  }
  _fired.push_back(NameOf(id));
  ++_firedCounts[id];
}

// Withdraws only the pending mark; the firing stays in _fired and in the count.
void Animator::ResetTrigger(int id) { std::erase(_pendingTriggers, id); }

bool Animator::IsTriggerSet(std::string_view name) const {
  const int id = StringToHash(name);
  return std::find(_pendingTriggers.begin(), _pendingTriggers.end(), id) != _pendingTriggers.end();
}

int Animator::TriggerCount(int id) const {
  const auto found = _firedCounts.find(id);
  return found == _firedCounts.end() ? 0 : found->second;
}

std::vector<std::string> Animator::TrueBooleans() const {
  std::vector<std::string> names;
  for (const auto& [id, value] : _bools) {
    if (value) names.push_back(NameOf(id));
  }
  std::sort(names.begin(), names.end());
  return names;
}

nlohmann::json Animator::Report() const {
  // std::map keys come out sorted, whatever order the ids were made in.
  const auto named = [](const auto& values) {
    std::map<std::string, std::decay_t<decltype(values.begin()->second)>> sorted;
    for (const auto& [id, value] : values) sorted[NameOf(id)] = value;
    return nlohmann::json(sorted);
  };
  std::map<std::string, int> triggers;
  for (const std::string& name : _fired) ++triggers[name];
  return {{"bools", named(_bools)}, {"floats", named(_floats)}, {"integers", named(_integers)}, {"triggers", triggers}};
}

void Animator::LateUpdate() {
  // The animation takes its triggers once per frame.
  _pendingTriggers.clear();
}

}  // namespace Platform
