/*
 * Loads a JSON object into the preference store in two passes, one that checks and one that
 * writes. A value must first have a storable type and range; RuleFor then looks its key up in a
 * table of the game's own keys, and Refusal applies the limits found there. Keys outside the table
 * are accepted with any value that passed the general checks.
 */
#include "app/PrefsFile.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "app/CommandLine.h"
#include "game/basic/SaveKeyStrings.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialStepName.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneBuilder.h"

namespace App {

namespace {

// The whole numbers play can store under a key of the game: the key itself,
// or a key that starts with it and goes on with an id, an index or a kind.
struct KeyRule {
  // A view, so the text it points to has to outlive the rule, which RuleFor returns by value.
  std::string_view key;
  bool prefix;
  int least;
  // The default also stands for "no upper limit": Refusal then words its message as "or more".
  int most = std::numeric_limits<int>::max();
};

// Money, levels, prices and counts are never negative; the tutorial's step
// is one of its steps.
std::optional<KeyRule> RuleFor(const std::string& key) {
  using Keys = GAME::Basic::SaveKeyStrings;
  using GAME::Tutorial::TutorialManager;
  // Steps are accepted up to this one, so a step added after it would be refused until this line
  // names the new last step.
  constexpr int kLastStep = GAME::Tutorial::Code(GAME::Tutorial::TutorialStepName::BuyTable_4);
  // Rows without a fourth value take most from the member's default.
  const KeyRule rules[] = {
      {TutorialManager::CURRENT_STEP_KEY, false, 0, kLastStep},
      {Keys::PLAYER_MONEY, false, 0},
      {Keys::PLAYER_HARD_MONEY, false, 0},
      {Keys::PLAYER_LEVEL, false, 0},
      {Keys::MONEY_PLACE_SAVE_VALUE_, true, 0},
      {Keys::WAREHOUSE, true, 0},
      {"AdvancedWarehouse_amount_", true, 0},
      {"_resourceInMachine", true, 0},
      {"_productPerResourceCount", true, 0},
      {Keys::PRODUCTION_LINE_PRICES, true, 0},
      {Keys::PRODUCTION_LINE_LEVEL, true, 0},
      {Keys::RECEPTION_LINE_PRICES, true, 0},
      {Keys::RECEPTION_LINE_LEVEL, true, 0},
      {Keys::HIRE_STATUS, true, 0},  // the hiring chain's price and level keys too
      {Keys::TABLE_PRICES, true, 0},
      {Keys::TABLE_LEVEL, true, 0},
      {Keys::WORK_AREA_PRICE, true, 0},
      {Keys::WORK_AREA_LEVEL, true, 0},
      {Keys::COFFEE_AREA_PRICE, true, 0},
      {Keys::COFFEE_AREA_LEVEL, true, 0},
      {Keys::STAIRS_AREA_PRICE, true, 0},
      {Keys::STAIRS_AREA_LEVEL, true, 0},
      {Keys::INTERIOR_AREA_PRICE, true, 0},
      {Keys::INTERIOR_AREA_LEVEL, true, 0},
      {Keys::INTERIOR_OBJECT_STYLE, true, 0},
      {Keys::TUTORIAL_MONEY, true, 0},
      {TutorialManager::COMPLETED_KEY, true, 0},
      {"Mission_", true, 0},
  };
  for (const KeyRule& rule : rules) {
    // The first match wins. The prefix rows share the same limits, so their order doesn't matter
    // now, but a row with other limits has to stand before a shorter prefix that also matches its
    // keys. "Mission_" matches itself and "Mission_3".
    if (rule.prefix ? key.starts_with(rule.key) : key == rule.key) return rule;
  }
  return std::nullopt;
}

// Why no play could store the value under key; nothing when one could.
std::optional<std::string> Refusal(const std::string& key, const nlohmann::json& value) {
  if (value.is_number_float()) {
    const double number = value.get<double>();
    // 1e39 is a valid double but exceeds FLT_MAX, about 3.4e38, and could not be narrowed to a
    // float when stored. This applies to keys without a rule too.
    if (!std::isfinite(number) || std::abs(number) > FLT_MAX) return value.dump() + " does not fit a float";
  }
  const std::optional<KeyRule> rule = RuleFor(key);
  if (!rule) return std::nullopt;
  // Under a ruled key 5.0 is refused although it is whole, because JSON reads it as a float; text
  // is refused too.
  if (!value.is_number_integer()) return "expected a whole number, got " + value.dump();
  // Relies on the caller having checked that the integer fits 32 bits.
  const std::int64_t number = value.get<std::int64_t>();
  if (number < rule->least || number > rule->most) {
    return value.dump() + " is never stored here; give " + std::to_string(rule->least) +
           (rule->most == std::numeric_limits<int>::max() ? " or more" : " to " + std::to_string(rule->most));
  }
  return std::nullopt;
}

}  // namespace

void ApplyPrefsFile(const std::filesystem::path& file, Platform::PreferenceStore& store) {
  nlohmann::json document;
  try {
    document = Platform::SceneBuilder::ParseFile(file);
  } catch (const Platform::LoadError& error) {
    // Callers then have one exception type to handle for a bad file.
    throw UsageError(std::string("--prefs: ") + error.what());
  }
  const std::string where = "--prefs: " + file.string();
  if (!document.is_object()) throw UsageError(where + ": expected an object of key -> value");
  // Check everything first so that a bad file changes nothing.
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer()) {
      // Read in 64 bits, so 3000000000 is seen whole and refused instead of being cut to an int.
      const std::optional<std::int64_t> number = Platform::WholeNumber(value);
      if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        throw UsageError(where + ": /" + key + ": " + value.dump() + " does not fit 32 bits");
      }
    } else if (!value.is_number_float() && !value.is_string()) {
      // Booleans, null, arrays and nested objects end up here.
      throw UsageError(where + ": /" + key + ": expected an integer, a float or text, got " + value.dump());
    }
    if (const std::optional<std::string> why = Refusal(key, value)) throw UsageError(where + ": /" + key + ": " + *why);
  }
  for (const auto& [key, value] : document.items()) {
    // The spelling in the file picks the stored type: 2 goes to SetInt, 2.0 to SetFloat.
    if (value.is_number_integer()) {
      // The first pass has proved the range, so this cast loses nothing.
      store.SetInt(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      store.SetFloat(key, value.get<float>());
    } else {
      store.SetString(key, value.get<std::string>());
    }
  }
}

}  // namespace App
