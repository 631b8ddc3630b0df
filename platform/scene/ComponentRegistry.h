#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/FrameCallbacks.h"
#include "platform/scene/CallArgument.h"

#include <nlohmann/json_fwd.hpp>

namespace Platform {

class Component;
class ReadContext;

// Something a scene leaves a component without, so that it cannot work:
// the field concerned and what to set.
struct SceneProblem {
  std::string field;
  std::string message;  // "not set; set it to …", "is -1: set 0 or more seconds"
};

// One field of a component type as scene files and injection see it.
struct FieldInfo {
  std::string name;
  // Reads the field from its JSON value; empty for injected fields.
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
  // The field's type as FieldCodec describes it, and its value on a component as JSON.
  std::function<nlohmann::json()> schema;
  std::function<nlohmann::json(const Component&)> write;
  // What to set when a scene leaves this field unset (or null); empty for an optional field.
  std::string requiredFix;
  // Injected fields: the exact type looked up, and how to assign the service.
  bool injected = false;
  std::type_index serviceType = typeid(void);
  std::function<void(Component&, Component& service)> inject;
};

// A method that scene files may bind to an event of a screen control
// (a button's onClick, a toggle's onValueChanged).
struct MethodInfo {
  std::string name;
  ArgumentKind parameter = ArgumentKind::None;
  std::function<void(Component&, const CallArgument&)> call;
};

// A component type: its name in scene files, execution order, factory, and
// the fields and bindable methods it declares itself (its base type's sit on
// the base).
struct ComponentTypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::optional<std::type_index> baseType;  // a registered base other than Component
  int executionOrder = 0;
  FrameCallbacks callbacks = FrameCallbacks::All;  // the per-frame callbacks the type overrides
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  // What the type needs beyond its required fields (a value's range, the
  // object's tag, a template's parts), checked once the fields are read.
  std::vector<std::function<std::optional<SceneProblem>(const Component&)>> checks;

  // The registered base type, or nullptr.
  const ComponentTypeInfo* base() const;
  // The field of that name declared here or on a base, or nullptr.
  const FieldInfo* FindField(std::string_view fieldName) const;
  // The bindable method of that name declared here or on a base, or nullptr.
  const MethodInfo* FindMethod(std::string_view methodName) const;
};

// Every component type the process knows, registered by static
// ComponentRegistration objects before main runs.
class ComponentRegistry {
 public:
  static ComponentRegistry& Instance();

  // Throws std::logic_error for a name or type registered twice.
  void Add(ComponentTypeInfo info);
  const ComponentTypeInfo* Find(std::string_view name) const;
  const ComponentTypeInfo* Find(std::type_index type) const;
  // Every type, sorted by name, with its fields (name, type, default where the
  // type can be made, required, reference target or injected service) and methods:
  // what --list-components prints.
  nlohmann::json Schema() const;
  // The names of the types that can be made and whose components pass plays, sorted.
  std::vector<std::string> NamesPlaying(const std::function<bool(const Component&)>& plays) const;

 private:
  std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
  std::unordered_map<std::string, const ComponentTypeInfo*> _byName;
  std::unordered_map<std::type_index, const ComponentTypeInfo*> _byType;
};

}  // namespace Platform
