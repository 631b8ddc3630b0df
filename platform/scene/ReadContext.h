#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/ObjectIds.h"

namespace Platform {

class GameObject;
class Template;

// Where a value is being read: the file, the JSON path, and the objects of
// the file that references may name.
class ReadContext {
 public:
  // problems: where the templates loaded on the way add what they lack; null
  // when the file is not checked.
  ReadContext(std::filesystem::path file, const ObjectIds& objects, std::vector<std::string>* problems = nullptr)
      : _file(std::move(file)), _objects(objects), _problems(problems) {}

  const std::filesystem::path& file() const { return _file; }
  // JSON pointer of the value being read.
  std::string path() const;
  [[noreturn]] void Fail(const std::string& message) const;

  // One segment of the path: a key, or the index in a list (written out only
  // when a path is asked for: a big scene enters millions of them).
  struct Segment {
    std::string key;
    std::size_t index = 0;
    bool isIndex = false;
  };

  // Appends one path segment while it lives.
  class Scope {
   public:
    Scope(ReadContext& context, Segment segment) : _context(context) {
      _context._segments.push_back(std::move(segment));
    }
    ~Scope() { _context._segments.pop_back(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& _context;
  };
  Scope Enter(std::string_view key) { return Scope(*this, Segment{std::string(key)}); }
  Scope Enter(std::size_t index) { return Scope(*this, Segment{{}, index, true}); }

  // The object with that id in this file; fails naming the id when there is none.
  GameObject& ResolveObject(const std::string& id) const;
  // A template file named relative to this file's folder.
  std::shared_ptr<const Template> LoadTemplate(const std::string& relativePath) const;

 private:
  std::filesystem::path _file;
  const ObjectIds& _objects;
  std::vector<std::string>* _problems;
  std::vector<Segment> _segments;
};

// Short text of a JSON value for error messages.
std::string Describe(const nlohmann::json& value);

}  // namespace Platform
