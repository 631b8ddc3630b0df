#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace Platform {

// A template file: one root object with its descendants, cloned into a world
// by World::Instantiate. Loaded once per file and checked completely at load.
class Template {
 public:
  // Loads (or returns the cached) template; throws LoadError. At its first
  // load, what the template lacks (see SceneBuilder) is added to problems,
  // or logged when there is no list.
  static std::shared_ptr<const Template> Load(const std::filesystem::path& file,
                                              std::vector<std::string>* problems = nullptr);

  const std::filesystem::path& file() const { return _file; }
  // Whether the root object lists a component of that registered type name.
  bool RootHasComponent(std::string_view typeName) const;
  // Fresh detached objects, root first; with problems, checked as SceneBuilder does.
  std::vector<std::unique_ptr<GameObject>> Build(std::vector<std::string>* problems = nullptr) const;

 private:
  Template(std::filesystem::path file, nlohmann::json document);
  std::filesystem::path _file;
  nlohmann::json _document;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace Platform
