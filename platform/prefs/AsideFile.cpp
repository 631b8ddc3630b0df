/*
 * Picks an unused dated name beside a file and renames or copies the file to it. Move and Copy
 * both ask NameFor first, then handle the file itself, then each companion that exists, adding the
 * same ending to the old and the new name so that the set still belongs together.
 */
#include "platform/prefs/AsideFile.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace Platform {

namespace {

// Appends to the whole name instead of joining a path part: "a.db" with "-wal" gives "a.db-wal".
std::filesystem::path WithCompanion(const std::filesystem::path& file, std::string_view companion) {
  return file.string() + std::string(companion);
}

// Looks at the entry itself, so a link whose target is gone still counts as a taken name.
bool Exists(const std::filesystem::path& file) {
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

}  // namespace

std::filesystem::path AsideFile::NameFor(const std::filesystem::path& file, std::string_view label) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + "." + std::string(label) + "-" + stamp;
  std::filesystem::path aside = base;
  // The plain name counts as the first, so the numbering starts at 2 and goes up until a name is
  // free.
  for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

std::filesystem::path AsideFile::Move(const std::filesystem::path& file, std::string_view label,
                                      std::initializer_list<std::string_view> companions) {
  const std::filesystem::path aside = NameFor(file, label);
  std::filesystem::rename(file, aside);
  for (const std::string_view companion : companions) {
    const std::filesystem::path from = WithCompanion(file, companion);
    if (Exists(from)) std::filesystem::rename(from, WithCompanion(aside, companion));
  }
  return aside;
}

std::filesystem::path AsideFile::Copy(const std::filesystem::path& file, std::string_view label,
                                      std::initializer_list<std::string_view> companions) {
  const std::filesystem::path aside = NameFor(file, label);
  std::filesystem::copy_file(file, aside);
  for (const std::string_view companion : companions) {
    const std::filesystem::path from = WithCompanion(file, companion);
    if (Exists(from)) std::filesystem::copy_file(from, WithCompanion(aside, companion));
  }
  return aside;
}

}  // namespace Platform
