#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"

namespace Platform {

// Animator state: named booleans, floats, integers and triggers. The game
// drives it; the window draws from it; tests read what was set and fired.
class Animator : public Component {
 public:
  // Id of a parameter name; the same name always gives the same id.
  static int StringToHash(std::string_view name);
  // The name behind an id ("" for an unknown id).
  static const std::string& NameOf(int id);

  void SetBool(int id, bool value) { _bools[id] = value; }
  void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
  bool GetBool(int id) const;
  bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }

  void SetFloat(int id, float value) { _floats[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }

  void SetInteger(int id, int value) { _integers[id] = value; }
  void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
  int GetInteger(int id) const;
  int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }

  // A trigger stays set until the animation consumes it (next frame) or it is reset.
  void SetTrigger(int id);
  void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
  void ResetTrigger(int id);
  void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
  bool IsTriggerSet(std::string_view name) const;

  // Every trigger fired so far, in order (for tests and the state dump).
  const std::vector<std::string>& firedTriggers() const { return _fired; }
  // How often the trigger has fired so far; costs one lookup, however many fired.
  int TriggerCount(int id) const;
  int TriggerCount(std::string_view name) const { return TriggerCount(StringToHash(name)); }
  // Names of the booleans currently true, sorted.
  std::vector<std::string> TrueBooleans() const;
  // For the state dump: {"bools": {name: value}, "floats": …, "integers": …,
  // "triggers": {name: times fired so far}}, names sorted.
  nlohmann::json Report() const;

  void LateUpdate() override;

 private:
  std::unordered_map<int, bool> _bools;
  std::unordered_map<int, float> _floats;
  std::unordered_map<int, int> _integers;
  std::vector<int> _pendingTriggers;
  std::vector<std::string> _fired;
  std::unordered_map<int, int> _firedCounts;  // per trigger id, the count of its entries in _fired
};

}  // namespace Platform
