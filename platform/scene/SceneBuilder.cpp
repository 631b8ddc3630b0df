/*
 * Turns a JSON file into detached game objects. ParseFile yields the document, and Build walks it
 * several times: it creates objects and components, links parents, sets transforms and fields, and
 * last, if asked, checks what is lacking. The order matters because a reference may name an object
 * further down the file. A ReadContext is shared by all steps; each scope entered on the way down
 * adds to the path that an error reports. Errors throw and drop the objects built so far, while
 * problems are only collected as lines.
 */
#include "platform/scene/SceneBuilder.h"

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/JsonTreeBuilder.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/ReadContext.h"

namespace Platform {

namespace {


// Build reads exactly these keys; a new one must be added here too, or CheckKeys rejects files
// that use it.
constexpr std::string_view kObjectKeys[] = {"id", "name", "tag", "active", "parent", "transform", "components"};

void CheckKeys(const nlohmann::json& entry, ReadContext& context) {
  for (const auto& [key, value] : entry.items()) {
    bool known = false;
    for (const std::string_view allowed : kObjectKeys) known = known || key == allowed;
    if (!known) {
      // Entered only for the error, so that its path ends in the offending key.
      const auto scope = context.Enter(key);
      context.Fail("unknown key \"" + key + "\" of an object");
    }
  }
}

std::string ReadText(const nlohmann::json& entry, const char* key, const std::string& fallback, ReadContext& context) {
  // An absent key gives the fallback, but a present one must pass ReadField, whatever its value.
  if (!entry.contains(key)) return fallback;
  const auto scope = context.Enter(key);
  std::string text;
  ReadField(entry.at(key), text, context);
  return text;
}

void ReadTransform(const nlohmann::json& value, Transform& transform, ReadContext& context) {
  if (!value.is_object()) context.Fail("expected an object with position, rotation and scale");
  // Keys left out keep the transform's own values, since a setter is called just for the keys
  // found.
  for (const auto& [key, item] : value.items()) {
    const auto scope = context.Enter(key);
    Vector3 v{0.0f};
    if (key == "position") {
      ReadField(item, v, context);
      transform.SetLocalPosition(v);
    } else if (key == "rotation") {
      ReadField(item, v, context);
      transform.SetLocalEulerAngles(v);
    } else if (key == "scale") {
      ReadField(item, v, context);
      transform.SetLocalScale(v);
    } else {
      context.Fail("unknown key \"" + key + "\" of a transform");
    }
  }
}

void ReadComponentFields(const nlohmann::json& value, Component& component, const ComponentTypeInfo& type,
                         ReadContext& context) {
  for (const auto& [key, item] : value.items()) {
    // Already used in the first pass to create the component.
    if (key == "type") continue;
    const auto scope = context.Enter(key);
    // Handled ahead of the field lookup, so a registered field called "enabled" would not be
    // reached from a file.
    if (key == "enabled") {
      bool enabled = true;
      ReadField(item, enabled, context);
      component.SetEnabled(enabled);
      continue;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) context.Fail("unknown field \"" + key + "\" of " + type.name);
    // Such a field is known to the type but refused here, with a message that sets it apart from a
    // misspelled name.
    if (field->injected) context.Fail("field \"" + key + "\" of " + type.name + " is injected, not set in files");
    field->read(component, item, context);
  }
}

// Appends what the component lacks: its type's (and bases') required fields
// that value leaves unset, then the type's failed checks.
void CheckComponent(const nlohmann::json& value, const Component& component, const ComponentTypeInfo& type,
                    const std::string& where, SceneBuilder::ProblemLines& problems) {
  const auto add = [&](const std::string& field, const std::string& message) {
    problems.push_back(where + type.name + "." + field + " " + message);
  };
  // The file keeps inherited fields flat beside the type's own, so the same value is searched for
  // each type up the chain of bases.
  for (const ComponentTypeInfo* declaring = &type; declaring; declaring = declaring->base()) {
    for (const FieldInfo& field : declaring->fields) {
      if (field.requiredFix.empty()) continue;
      // An explicit null counts as unset, just like a missing key.
      if (!value.contains(field.name) || value.at(field.name).is_null()) add(field.name, "is not set; " + field.requiredFix);
    }
  }
  // Checks look at the component itself rather than the JSON, so they need its fields read
  // already. Each failed check adds its own line; none stops the others.
  for (const ComponentTypeInfo* declaring = &type; declaring; declaring = declaring->base()) {
    for (const auto& check : declaring->checks) {
      if (const std::optional<SceneProblem> problem = check(component)) add(problem->field, problem->message);
    }
  }
}

}  // namespace

nlohmann::json SceneBuilder::ParseFile(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  if (!stream) throw LoadError(file.string(), "", "cannot open the file");
  std::stringstream buffer;
  buffer << stream.rdbuf();
  const std::string text = buffer.str();
  // One pass that builds the value and guards its depth: deeper documents
  // would overflow the stack of whoever walks them.
  JsonTreeBuilder builder;
  // The two flags make trailing text after the value an error and let comments pass. The result is
  // ignored because the builder keeps the failure.
  nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, true);
  const auto& failure = builder.failure();
  if (!failure) return builder.Take();
  switch (failure->kind) {
    case JsonTreeBuilder::Failure::Kind::TooDeep:
      throw LoadError(file.string(), builder.Path(), failure->text);
    case JsonTreeBuilder::Failure::Kind::NumberOutOfRange:
      // A number beyond double's range ("1e400"), at the value being read.
      throw LoadError(file.string(), builder.Path(), "number " + failure->text + " is out of range");
    case JsonTreeBuilder::Failure::Kind::Syntax:
      break;
  }
  // Turn the byte offset into a line and column.
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i + 1 < failure->byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  throw LoadError(file.string(), "", "syntax error at line " + std::to_string(line) + ", column " + std::to_string(column));
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildFile(const std::filesystem::path& file) {
  ProblemLines problems;
  auto objects = BuildFile(file, problems);
  // Reached only when the build succeeds; if it throws, the lines gathered so far are lost with
  // it.
  for (const std::string& line : problems) Log::Warning(line);
  return objects;
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::BuildFile(const std::filesystem::path& file,
                                                                 ProblemLines& problems) {
  // The parsed document is a temporary that lives until Build returns, long enough for the id
  // table that views its strings.
  return Build(ParseFile(file), file, &problems);
}

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const nlohmann::json& document,
                                                             const std::filesystem::path& file,
                                                             ProblemLines* problems) {
  ObjectIds ids;
  ReadContext context(file, ids, problems);
  if (!document.is_object()) context.Fail("expected an object with \"objects\"");
  for (const auto& [key, value] : document.items()) {
    if (key != "objects") {
      const auto scope = context.Enter(key);
      context.Fail("unknown key \"" + key + "\" of a scene file");
    }
  }
  // A file without "objects" is valid and gives no objects; Template::Build refuses it later for
  // having no root.
  if (!document.contains("objects")) return {};
  const auto objectsScope = context.Enter("objects");
  const nlohmann::json& entries = document.at("objects");
  if (!entries.is_array()) context.Fail("expected a list of objects");

  // Pass 1: objects and their components, so that references can find any of them.
  std::vector<std::unique_ptr<GameObject>> objects;
  objects.reserve(entries.size());
  ids.Reserve(entries.size());
  // Runs parallel to the file: components[i][c] belongs to entry i's component c. This holds
  // because each item in the list either adds one pair or throws. The pointers do not own; the
  // components belong to their objects.
  std::vector<std::vector<std::pair<Component*, const ComponentTypeInfo*>>> components(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto scope = context.Enter(i);
    const nlohmann::json& entry = entries[i];
    if (!entry.is_object()) context.Fail("expected an object");
    CheckKeys(entry, context);
    if (!entry.contains("id")) context.Fail("object without an \"id\"");
    const std::string id = ReadText(entry, "id", "", context);
    // An object without a name is called by its id.
    auto object = std::make_unique<GameObject>(ReadText(entry, "name", id, context));
    object->SetTag(ReadText(entry, "tag", "", context));
    // The table views the document's own text, which outlives it.
    if (!ids.Add(entry.at("id").get_ref<const std::string&>(), *object)) {
      const auto idScope = context.Enter("id");
      context.Fail("id \"" + id + "\" is used twice");
    }
    if (entry.contains("components")) {
      const auto componentsScope = context.Enter("components");
      const nlohmann::json& list = entry.at("components");
      if (!list.is_array()) context.Fail("expected a list of components");
      for (std::size_t c = 0; c < list.size(); ++c) {
        const auto componentScope = context.Enter(c);
        const nlohmann::json& item = list[c];
        if (!item.is_object() || !item.contains("type") || !item.at("type").is_string()) {
          context.Fail("expected a component with a \"type\"");
        }
        const std::string typeName = item.at("type").get<std::string>();
        const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
        if (!type) {
          const auto typeScope = context.Enter("type");
          context.Fail("unknown component \"" + typeName + "\"");
        }
        // A registered type without a create function can serve as a base but cannot be named in a
        // file.
        if (!type->create) {
          const auto typeScope = context.Enter("type");
          context.Fail("component \"" + typeName + "\" is abstract");
        }
        Component& added = object->AddComponentInstance(type->create());
        components[i].emplace_back(&added, type);
      }
    }
    // Moving the pointer leaves the object where it is, so the address stored in the id table
    // stays valid.
    objects.push_back(std::move(object));
  }

  // Pass 2: hierarchy, transforms, activity and fields.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto scope = context.Enter(i);
    const nlohmann::json& entry = entries[i];
    GameObject& object = *objects[i];
    // A null parent means the same as none: the object is a root.
    if (entry.contains("parent") && !entry.at("parent").is_null()) {
      const auto parentScope = context.Enter("parent");
      std::string parentId;
      ReadField(entry.at("parent"), parentId, context);
      GameObject& parent = context.ResolveObject(parentId);
      // Tested before each link, against the links made so far. If "a" already sits under "b",
      // then "b" naming "a" as its parent fails here, before the loop could close.
      if (parent.transform().IsChildOf(object.transform())) context.Fail("parent \"" + parentId + "\" makes a cycle");
      object.transform().SetParent(&parent.transform(), false);
    }
  }
  // A separate loop, so that the whole hierarchy stands before any field is read. Objects later in
  // the file still lack their transform, active state and field values at this point, so a field
  // reader must not depend on them.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto scope = context.Enter(i);
    const nlohmann::json& entry = entries[i];
    GameObject& object = *objects[i];
    if (entry.contains("transform")) {
      const auto transformScope = context.Enter("transform");
      ReadTransform(entry.at("transform"), object.transform(), context);
    }
    if (entry.contains("active")) {
      const auto activeScope = context.Enter("active");
      bool active = true;
      ReadField(entry.at("active"), active, context);
      object.SetActive(active);
    }
    // Entered even for an object without components; the loop then does not run, and the missing
    // key is not touched.
    const auto componentsScope = context.Enter("components");
    for (std::size_t c = 0; c < components[i].size(); ++c) {
      const auto componentScope = context.Enter(c);
      const auto& [component, type] = components[i][c];
      ReadComponentFields(entry.at("components")[c], *component, *type, context);
    }
  }
  // Comes after all fields of all objects are set, so a check that looks at another object sees
  // its final values from the file.
  if (problems) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string id = entries[i].at("id").get<std::string>();
      const std::string where = file.string() + ": object \"" + id + "\" (" + objects[i]->name() + "): ";
      for (std::size_t c = 0; c < components[i].size(); ++c) {
        const auto& [component, type] = components[i][c];
        CheckComponent(entries[i].at("components")[c], *component, *type, where, *problems);
      }
    }
  }
  return objects;
}

}  // namespace Platform
