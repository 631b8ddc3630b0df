/*
 * Sets a closed store aside as a timestamped backup and trims the older ones, finding them by name
 * alone: the folder is the only record. Keep moves first and lists afterwards, so the new backup
 * counts towards the limit. List turns each matching name into a sortable key through Order, which
 * leaves out companions and unrelated files.
 */
#include "platform/prefs/StoreBackups.h"

#include <algorithm>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>
#include <utility>

#include "platform/prefs/AsideFile.h"
#include "platform/prefs/PreferenceStore.h"

namespace Platform {

namespace {

constexpr std::size_t kStampLength = 15;  // "20270102-170500", as AsideFile writes it

bool Digits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The place of a backup's name in the order of time: its stamp, then the
// number AsideFile adds within a second (none is 1); nothing for a companion
// or another file.
std::optional<std::tuple<std::string, int>> Order(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + kStampLength) return std::nullopt;
  const std::string stamp = name.substr(prefix.size(), kStampLength);
  if (stamp[8] != '-' || !Digits(stamp.substr(0, 8)) || !Digits(stamp.substr(9))) return std::nullopt;
  const std::string number = name.substr(prefix.size() + kStampLength);
  if (number.empty()) return std::tuple(stamp, 1);
  // At most five digits follow the dash, so std::stoi cannot overflow. "-wal" and "-2-wal" fail
  // Digits, which is how companions drop out. Kept as an int, 10 sorts after 2; as text it would
  // come before.
  if (number[0] != '-' || number.size() > 6 || !Digits(number.substr(1))) return std::nullopt;
  return std::tuple(stamp, std::stoi(number.substr(1)));
}

}  // namespace

std::filesystem::path StoreBackups::Keep(const std::filesystem::path& file) {
  const auto& [wal, shm, commits] = PreferenceStore::kCompanions;
  const std::filesystem::path backup = AsideFile::Move(file, kLabel, {wal, shm, commits});
  const std::vector<std::filesystem::path> backups = List(file);
  // Written as a sum because backups.size() - kKept would wrap around with fewer than three
  // backups. With five, i = 0 and 1 go, the oldest two.
  for (std::size_t i = 0; i + kKept < backups.size(); ++i) {
    std::error_code error;
    std::filesystem::remove(backups[i], error);
    for (const char* companion : PreferenceStore::kCompanions) std::filesystem::remove(backups[i].string() + companion, error);
  }
  return backup;
}

std::vector<std::filesystem::path> StoreBackups::List(const std::filesystem::path& file) {
  const std::string prefix = file.filename().string() + "." + kLabel + "-";
  std::vector<std::pair<std::tuple<std::string, int>, std::filesystem::path>> found;
  std::error_code error;
  // A bare file name has an empty parent path, which cannot be iterated.
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (auto order = Order(entry.path().filename().string(), prefix)) found.emplace_back(*order, entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> backups;
  for (auto& [order, path] : found) backups.push_back(std::move(path));
  return backups;
}

}  // namespace Platform
