/*
 * Renames a closed store to a name carrying a label and the local time, and later finds or deletes
 * such files by reading those names back. Move writes the format that Order parses, so the two
 * must change together. List sorts by what Order returns, and Prune deletes from the front of that
 * list. Move does not prune: a caller that wants a limit calls Prune itself.
 */
#include "platform/prefs/StoreFileAside.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>
#include <system_error>
#include <tuple>
#include <utility>

namespace Platform {

namespace {

constexpr const char* kCompanions[] = {"-wal", "-shm"};
constexpr std::size_t kStampLength = 15;  // "20270102-170500"

std::string Prefix(const std::filesystem::path& file, const std::string& label) {
  return file.filename().string() + "." + label + "-";
}

// The place of a name Move made in the order of time: its stamp, then its
// number (none is 1); nothing for a companion or a foreign name.
std::optional<std::tuple<std::string, int>> Order(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = name.substr(prefix.size());
  if (rest.size() < kStampLength) return std::nullopt;
  const std::string stamp = rest.substr(0, kStampLength);
  if (stamp[8] != '-' ||
      !std::all_of(stamp.begin(), stamp.end(), [](char c) { return c == '-' || (c >= '0' && c <= '9'); })) {
    return std::nullopt;
  }
  const std::string number = rest.substr(kStampLength);
  if (number.empty()) return std::tuple(stamp, 1);
  // Takes a dash and one to five digits, so std::stoi gets 99999 at most. A name ending in
  // "-170500-2" gives 2, while one ending in "-170500-wal" gives nothing.
  if (number[0] != '-' || number.size() < 2 || number.size() > 6 ||
      !std::all_of(number.begin() + 1, number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return std::nullopt;
  }
  return std::tuple(stamp, std::stoi(number.substr(1)));
}

}  // namespace

std::filesystem::path StoreFileAside::Move(const std::filesystem::path& file, const std::string& label) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  // Fixed width with the year first, so comparing two stamps as text compares their dates and
  // times.
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::string base = file.string() + "." + label + "-" + stamp;
  std::filesystem::path aside = base;
  // A POSIX rename replaces an existing file silently, so a free name is looked for first.
  // Counting starts at 2 because Order reads a bare stamp as 1; a third move within one second
  // gets "-3".
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = base + "-" + std::to_string(n);
  std::filesystem::rename(file, aside);
  // The log and the index without their database would be applied to the
  // next store of that name: they go with it (best effort once it has moved).
  for (const char* companion : kCompanions) {
    const std::filesystem::path from = file.string() + companion;
    std::error_code error;
    // The database has already moved, so a failure here is dropped: throwing would tell the caller
    // that the file is still in its old place.
    if (std::filesystem::exists(from, error)) std::filesystem::rename(from, aside.string() + companion, error);
  }
  return aside;
}

std::vector<std::filesystem::path> StoreFileAside::List(const std::filesystem::path& file, const std::string& label) {
  const std::string prefix = Prefix(file, label);
  std::vector<std::pair<std::tuple<std::string, int>, std::filesystem::path>> found;
  std::error_code error;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (auto order = Order(entry.path().filename().string(), prefix)) found.emplace_back(*order, entry.path());
  }
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> files;
  for (auto& [order, path] : found) files.push_back(std::move(path));
  return files;
}

void StoreFileAside::Prune(const std::filesystem::path& file, const std::string& label, std::size_t keep) {
  const std::vector<std::filesystem::path> files = List(file, label);
  if (files.size() <= keep) return;
  // With five files and keep = 2, i runs from 0 to 2 and the newest two stay.
  for (std::size_t i = 0; i + keep < files.size(); ++i) {
    std::error_code error;
    std::filesystem::remove(files[i], error);
    for (const char* companion : kCompanions) std::filesystem::remove(files[i].string() + companion, error);
  }
}

}  // namespace Platform
