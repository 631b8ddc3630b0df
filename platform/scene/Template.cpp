/*
 * Loads template files once and builds fresh objects from them on demand. Load looks in a
 * process-wide cache, and on a miss parses the file and does a trial build whose objects are
 * thrown away, to prove the document usable and to gather its problems. The kept document is what
 * later Build calls clone from, each through SceneBuilder.
 */
#include "platform/scene/Template.h"

#include <algorithm>
#include <map>

#include "platform/core/Log.h"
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

std::shared_ptr<const Template> Template::Load(const std::filesystem::path& file, std::vector<std::string>* problems) {
  // Different spellings of one path, such as "a/../b.json" and "b.json", share one entry.
  const std::string key = std::filesystem::weakly_canonical(file).string();
  auto& cache = Cache();
  // A cached template reports no problems again; they went to whoever loaded it first.
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  std::shared_ptr<const Template> loaded(new Template(file, SceneBuilder::ParseFile(file)));
  // Cached before the check so that a template naming itself does not recurse.
  cache.emplace(key, loaded);
  std::vector<std::string> found;
  try {
    const auto objects = loaded->Build(&found);
    if (objects.empty()) throw LoadError(file.string(), "/objects", "a template needs one object");
  } catch (...) {
    // Without this, the next Load would return the broken template as if it had passed.
    cache.erase(key);
    throw;
  }
  // Includes the lines of templates loaded during the trial build, since they were given the same
  // list.
  for (std::string& line : found) {
    if (problems) {
      problems->push_back(std::move(line));
    } else {
      Log::Warning(line);
    }
  }
  return loaded;
}

bool Template::RootHasComponent(std::string_view typeName) const {
  // Build() has checked the shape: one root, components with a "type" each.
  for (const nlohmann::json& entry : _document.at("objects")) {
    // The same test for a root as in SceneBuilder::Build, where a null parent counts as none.
    if (entry.contains("parent") && !entry.at("parent").is_null()) continue;
    if (!entry.contains("components")) return false;
    for (const nlohmann::json& component : entry.at("components")) {
      if (component.at("type").get<std::string>() == typeName) return true;
    }
    return false;
  }
  return false;
}

std::vector<std::unique_ptr<GameObject>> Template::Build(std::vector<std::string>* problems) const {
  std::vector<std::unique_ptr<GameObject>> objects = SceneBuilder::Build(_document, _file, problems);
  const auto roots = std::count_if(objects.begin(), objects.end(),
                                   [](const auto& object) { return object->transform().parent() == nullptr; });
  if (roots != 1) {
    throw LoadError(_file.string(), "/objects", "a template needs exactly one object without a parent, found " +
                                                    std::to_string(roots));
  }
  const auto root = std::find_if(objects.begin(), objects.end(),
                                 [](const auto& object) { return object->transform().parent() == nullptr; });
  // Puts the root first and keeps the others in file order: [a, b, root, c] becomes [root, a, b,
  // c].
  std::rotate(objects.begin(), root, root + 1);
  return objects;
}

}  // namespace Platform
