#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace Platform {

// A template file: one root object with its descendants, cloned into a world
// by World::Instantiate. Loaded once per file and checked completely at load.
class Template {
 public:
  // Loads (or returns the cached) template; throws LoadError.
  static std::shared_ptr<const Template> Load(const std::filesystem::path& file);

  const std::filesystem::path& file() const { return _file; }
  // Fresh detached objects, root first.
  std::vector<std::unique_ptr<GameObject>> Build() const;

 private:
  Template(std::filesystem::path file, nlohmann::json document);
  std::filesystem::path _file;
  nlohmann::json _document;
};

using TemplatePtr = std::shared_ptr<const Template>;

}  // namespace Platform
