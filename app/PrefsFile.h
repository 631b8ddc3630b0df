#pragma once

#include <filesystem>

namespace Platform {
class PreferenceStore;
}

namespace App {

// Sets every key of a JSON object file (key → integer, float or text) in the
// store. Throws UsageError naming the file and the key of a bad value, and
// sets nothing then: a value of another type, a float beyond a float's range,
// or a value no play can store under one of the game's keys (negative money,
// a negative level, price or count, a tutorial step that is not one).
void ApplyPrefsFile(const std::filesystem::path& file, Platform::PreferenceStore& store);

}  // namespace App
