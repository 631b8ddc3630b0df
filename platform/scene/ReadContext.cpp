/*
 * Turns the segments that live Scope objects keep on a stack into a path, and puts that path into
 * the LoadError thrown when reading fails. A missing object or template file is reported the same
 * way.
 */
#include "platform/scene/ReadContext.h"

#include <nlohmann/json.hpp>

#include "platform/scene/LoadError.h"
#include "platform/scene/Template.h"

namespace Platform {

std::string ReadContext::path() const {
  std::string result;
  for (const Segment& segment : _segments) {
    result += '/';
    result += segment.isIndex ? std::to_string(segment.index) : segment.key;
  }
  return result;
}

// The path is built before the throw unwinds the scopes that hold its segments.
void ReadContext::Fail(const std::string& message) const { throw LoadError(_file.string(), path(), message); }

GameObject& ReadContext::ResolveObject(const std::string& id) const {
  GameObject* const found = _objects.Find(id);
  if (!found) Fail("no object with id \"" + id + "\" in this file");
  return *found;
}

std::shared_ptr<const Template> ReadContext::LoadTemplate(const std::string& relativePath) const {
  const std::filesystem::path target = _file.parent_path() / relativePath;
  if (!std::filesystem::exists(target)) Fail("template file \"" + relativePath + "\" not found");
  // With a null _problems, Load logs what the template lacks instead of handing it back.
  return Template::Load(target, _problems);
}

std::string Describe(const nlohmann::json& value) {
  std::string text = value.dump();
  // A text of 41 bytes becomes its first 37 and three dots, 40 in all.
  if (text.size() > 40) text = text.substr(0, 37) + "...";
  return text;
}

}  // namespace Platform
