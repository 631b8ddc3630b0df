/*
 * Keeps the process-wide table of component types and answers lookups by scene-file name or by C++
 * type. Add moves a type's info into storage owned by _types and indexes it in two maps that point
 * at that storage, so entries keep their address as the list grows. Field and method lookups start
 * at one type and climb its registered bases through the same singleton. The schema and role
 * queries make throwaway components to read defaults or test a predicate, so they run component
 * constructors.
 */
#include "platform/scene/ComponentRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/scene/CallArgument.h"
#include "platform/scene/FieldCodec.h"

namespace Platform {

ComponentRegistry& ComponentRegistry::Instance() {
  // Built on the first call, so registrations running as static initialisers in other source files
  // find it ready in whatever order they run.
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentTypeInfo info) {
  // Both checks come before anything is stored, so a throw leaves the registry unchanged.
  if (_byName.contains(info.name)) throw std::logic_error("Component type registered twice: " + info.name);
  if (_byType.contains(info.type)) throw std::logic_error("Component class registered twice: " + info.name);
  auto stored = std::make_unique<ComponentTypeInfo>(std::move(info));
  _byName.emplace(stored->name, stored.get());
  _byType.emplace(stored->type, stored.get());
  _types.push_back(std::move(stored));
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const {
  const auto found = _byName.find(std::string(name));
  return found == _byName.end() ? nullptr : found->second;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::type_index type) const {
  const auto found = _byType.find(type);
  return found == _byType.end() ? nullptr : found->second;
}

nlohmann::json ComponentRegistry::Schema() const {
  std::vector<const ComponentTypeInfo*> types;
  for (const auto& type : _types) types.push_back(type.get());
  // Registration order follows static initialisation, which is not fixed across source files;
  // sorting by name makes the output stable.
  std::sort(types.begin(), types.end(), [](const auto* a, const auto* b) { return a->name < b->name; });
  nlohmann::json list = nlohmann::json::array();
  for (const ComponentTypeInfo* type : types) {
    // A fresh component shows the defaults; abstract types have none of their own.
    const std::unique_ptr<Component> probe = type->create ? type->create() : nullptr;
    nlohmann::json fields = nlohmann::json::array();
    for (const FieldInfo& field : type->fields) {
      nlohmann::json entry;
      entry["name"] = field.name;
      // Injected fields get no schema or write function, and calling an empty std::function would
      // throw.
      if (field.injected) {
        entry["injected"] = true;
        entry["service"] = ReferenceTargetName(field.serviceType);
      } else {
        entry.update(field.schema());
        if (probe) entry["default"] = field.write(*probe);
        entry["required"] = !field.requiredFix.empty();
        if (!field.requiredFix.empty()) entry["fix"] = field.requiredFix;
      }
      fields.push_back(std::move(entry));
    }
    nlohmann::json methods = nlohmann::json::array();
    for (const MethodInfo& method : type->methods) {
      methods.push_back({{"name", method.name}, {"argument", std::string(NameOf(method.parameter))}});
    }
    nlohmann::json entry = {{"name", type->name},
                            {"executionOrder", type->executionOrder},
                            {"abstract", !type->create},
                            {"fields", std::move(fields)},
                            {"methods", std::move(methods)}};
    // The entry lists only fields the type declares itself; the base's name tells where to find
    // the inherited ones.
    if (const ComponentTypeInfo* base = type->base()) entry["base"] = base->name;
    list.push_back(std::move(entry));
  }
  return {{"components", std::move(list)}};
}

std::string ReferenceTargetName(std::type_index type) {
  if (const ComponentTypeInfo* info = ComponentRegistry::Instance().Find(type)) return info->name;
  int status = 0;
  // The demangler allocates its result with malloc, hence the free below, which also accepts null.
  // On failure the raw type name is used.
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

std::vector<std::string> ComponentRegistry::NamesPlaying(const std::function<bool(const Component&)>& plays) const {
  std::vector<std::string> names;
  for (const auto& type : _types) {
    if (type->create && plays(*type->create())) names.push_back(type->name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string RoleTargetNames(const std::function<bool(const Component&)>& plays) {
  std::string text;
  for (const std::string& name : ComponentRegistry::Instance().NamesPlaying(plays)) {
    // Names A and B give "A or B"; no match gives empty text.
    text += (text.empty() ? "" : " or ") + name;
  }
  return text;
}

const ComponentTypeInfo* ComponentTypeInfo::base() const {
  // Looked up on each call, not at registration, as a derived type may register before its base. A
  // null result ends the climbs in FindField and FindMethod.
  return baseType ? ComponentRegistry::Instance().Find(*baseType) : nullptr;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view fieldName) const {
  // Starts at the type itself, so a derived field hides a base field of the same name.
  for (const ComponentTypeInfo* declaring = this; declaring; declaring = declaring->base()) {
    for (const FieldInfo& field : declaring->fields) {
      if (field.name == fieldName) return &field;
    }
  }
  return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(std::string_view methodName) const {
  for (const ComponentTypeInfo* declaring = this; declaring; declaring = declaring->base()) {
    for (const MethodInfo& method : declaring->methods) {
      if (method.name == methodName) return &method;
    }
  }
  return nullptr;
}

}  // namespace Platform
