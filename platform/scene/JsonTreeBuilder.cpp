#include "platform/scene/JsonTreeBuilder.h"

namespace Platform {

namespace {
constexpr int kNumberOverflow = 406;  // nlohmann's out_of_range id for a number beyond double's range
}  // namespace

nlohmann::json* JsonTreeBuilder::Place(nlohmann::json value) {
  if (_levels.empty()) {
    _root = std::move(value);
    return &_root;
  }
  Level& level = _levels.back();
  if (level.container->is_array()) {
    // Elements of an array only move while it grows, and an array grows
    // only while it is the innermost container: pointers on the stack hold.
    level.container->push_back(std::move(value));
    return &level.container->back();
  }
  nlohmann::json& slot = (*level.container)[level.key];
  slot = std::move(value);
  return &slot;
}

bool JsonTreeBuilder::Value(nlohmann::json value) {
  Place(std::move(value));
  return true;
}

bool JsonTreeBuilder::Start(nlohmann::json container) {
  if (static_cast<int>(_levels.size()) >= _maxDepth) {
    _failure = Failure{Failure::Kind::TooDeep, 0, "nested deeper than " + std::to_string(_maxDepth) + " levels"};
    return false;
  }
  _levels.push_back({Place(std::move(container)), {}});
  return true;
}

bool JsonTreeBuilder::End() {
  _levels.pop_back();
  return true;
}

bool JsonTreeBuilder::start_object(std::size_t /*size*/) { return Start(nlohmann::json::object()); }

bool JsonTreeBuilder::start_array(std::size_t /*size*/) { return Start(nlohmann::json::array()); }

bool JsonTreeBuilder::key(std::string& key) {
  _levels.back().key = std::move(key);
  return true;
}

bool JsonTreeBuilder::parse_error(std::size_t byte, const std::string& token, const nlohmann::detail::exception& error) {
  if (error.id == kNumberOverflow) {
    _failure = Failure{Failure::Kind::NumberOutOfRange, byte, token};
  } else {
    _failure = Failure{Failure::Kind::Syntax, byte, error.what()};
  }
  return false;
}

std::string JsonTreeBuilder::Path() const {
  std::string path;
  for (std::size_t i = 0; i < _levels.size(); ++i) {
    const Level& level = _levels[i];
    if (!level.container->is_array()) {
      path += "/" + level.key;
      continue;
    }
    // The element being read: the last one while a container inside it is open, else the next one.
    const std::size_t size = level.container->size();
    path += "/" + std::to_string(i + 1 < _levels.size() ? size - 1 : size);
  }
  return path;
}

}  // namespace Platform
