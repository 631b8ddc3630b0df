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

// One field of a component type as scene files and injection see it.
struct FieldInfo {
  std::string name;
  // Reads the field from its JSON value; empty for injected fields.
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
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

 private:
  std::vector<std::unique_ptr<ComponentTypeInfo>> _types;
  std::unordered_map<std::string, const ComponentTypeInfo*> _byName;
  std::unordered_map<std::type_index, const ComponentTypeInfo*> _byType;
};

}  // namespace Platform
