/*
 * Keeps each parsed template in a process-wide cache and builds new objects from its stored
 * document on request. Load does a trial Build before returning, so a broken template fails at
 * load time rather than at first use.
 */
#include "platform/scene/Template.h"

#include <algorithm>
#include <map>

#include "platform/scene/LoadError.h"
#include "platform/scene/SceneBuilder.h"

namespace Platform {

namespace {
std::map<std::string, std::shared_ptr<const Template>>& Cache() {
  static std::map<std::string, std::shared_ptr<const Template>> cache;
  return cache;
}
}  // namespace

Template::Template(std::filesystem::path file, nlohmann::json document)
    : _file(std::move(file)), _document(std::move(document)) {}

std::shared_ptr<const Template> Template::Load(const std::filesystem::path& file) {
  // Canonical form lets different spellings of one path share an entry.
  const std::string key = std::filesystem::weakly_canonical(file).string();
  auto& cache = Cache();
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  // Uses new because the constructor is private and out of make_shared's reach.
  std::shared_ptr<const Template> loaded(new Template(file, SceneBuilder::ParseFile(file)));
  // Cached before the check so that a template naming itself does not recurse.
  cache.emplace(key, loaded);
  try {
    const auto objects = loaded->Build();
    if (objects.empty()) throw LoadError(file.string(), "/objects", "a template needs one object");
  } catch (...) {
    // Without this, a later Load would return the template that failed its check.
    cache.erase(key);
    throw;
  }
  return loaded;
}

std::vector<std::unique_ptr<GameObject>> Template::Build() const {
  std::vector<std::unique_ptr<GameObject>> objects = SceneBuilder::Build(_document, _file);
  const auto roots = std::count_if(objects.begin(), objects.end(),
                                   [](const auto& object) { return object->transform().parent() == nullptr; });
  if (roots != 1) {
    throw LoadError(_file.string(), "/objects", "a template needs exactly one object without a parent, found " +
                                                    std::to_string(roots));
  }
  const auto root = std::find_if(objects.begin(), objects.end(),
                                 [](const auto& object) { return object->transform().parent() == nullptr; });
  // Moves the root to the front and keeps the others in order: a, b, root, c becomes root, a, b,
  // c.
  std::rotate(objects.begin(), root, root + 1);
  return objects;
}

}  // namespace Platform
