#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"

namespace Platform {

// Builds game objects from scene and template files (JSON, comments allowed):
//
//   { "objects": [
//       { "id": "place", "name": "FlourPlace", "tag": "", "active": true, "parent": "floor",
//         "transform": { "position": [0, 0, 2], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//         "components": [ { "type": "WarehousePlace", "maxWidth": 2, "resourceWarehousePoints": "points" } ] } ] }
//
// Only "id" is required. Ids are local to the file. Objects come out detached
// from any world, in file order, with their hierarchy, transforms and fields set.
// Every problem throws LoadError naming the file and the JSON path.
//
// What a file that loads still lacks for its components to work (a required
// field left unset, a failed check of the component's type; see
// ComponentFields) becomes one line per object and problem:
//   scene.json: object "counter" (Counter): ServiceObject.customerLineManager is not set; set it to …
class SceneBuilder {
 public:
  using ProblemLines = std::vector<std::string>;

  // Builds the file and logs a warning per problem, its templates' included.
  static std::vector<std::unique_ptr<GameObject>> BuildFile(const std::filesystem::path& file);
  // Builds the file and appends its problems (and those of the templates it loads first) to problems.
  static std::vector<std::unique_ptr<GameObject>> BuildFile(const std::filesystem::path& file, ProblemLines& problems);
  // Without problems, the components are not checked (a template cloned again).
  static std::vector<std::unique_ptr<GameObject>> Build(const nlohmann::json& document,
                                                        const std::filesystem::path& file,
                                                        ProblemLines* problems = nullptr);
  // Reads and parses a JSON file; a syntax error names its line and column,
  // a number out of range or nesting deeper than 64 levels its JSON path.
  static nlohmann::json ParseFile(const std::filesystem::path& file);
};

}  // namespace Platform
