#pragma once

#include <filesystem>

namespace Platform {
class PreferenceStore;
}

namespace App {

// Sets every key of a JSON object file (key → integer, float or text) in the
// store. Throws UsageError naming the file and the key of a bad value.
void ApplyPrefsFile(const std::filesystem::path& file, Platform::PreferenceStore& store);

}  // namespace App
