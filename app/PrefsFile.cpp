/*
 * Copies the pairs of a JSON object file into a preference store in two passes over the parsed
 * document. The first pass only checks and the second only writes, so the second converts without
 * testing ranges again.
 */
#include "app/PrefsFile.h"

#include <limits>
#include <optional>

#include "app/CommandLine.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/SceneBuilder.h"

namespace App {

void ApplyPrefsFile(const std::filesystem::path& file, Platform::PreferenceStore& store) {
  nlohmann::json document;
  try {
    document = Platform::SceneBuilder::ParseFile(file);
  } catch (const Platform::LoadError& error) {
    throw UsageError(std::string("--prefs: ") + error.what());
  }
  const std::string where = "--prefs: " + file.string();
  if (!document.is_object()) throw UsageError(where + ": expected an object of key -> value");
  // Check everything first so that a bad file changes nothing.
  for (const auto& [key, value] : document.items()) {
    if (value.is_number_integer()) {
      const std::optional<std::int64_t> number = Platform::WholeNumber(value);
      // 3000000000 is a whole number but above 2147483647, so it is refused here; the cast to int
      // in the second pass relies on this.
      if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max()) {
        throw UsageError(where + ": /" + key + ": " + value.dump() + " does not fit 32 bits");
      }
    } else if (!value.is_number_float() && !value.is_string()) {
      throw UsageError(where + ": /" + key + ": expected an integer, a float or text, got " + value.dump());
    }
  }
  for (const auto& [key, value] : document.items()) {
    // The way a number is written picks its type: 7 is stored with SetInt, 7.0 with SetFloat.
    if (value.is_number_integer()) {
      store.SetInt(key, static_cast<int>(value.get<std::int64_t>()));
    } else if (value.is_number_float()) {
      store.SetFloat(key, value.get<float>());
    } else {
      store.SetString(key, value.get<std::string>());
    }
  }
}

}  // namespace App
