/*
 * Keeps one process-wide table of component types, searchable by name or C++ type. Add owns each
 * description and indexes it twice; the field and method searches then climb from a type to its
 * registered bases through base().
 */
#include "platform/scene/ComponentRegistry.h"

#include <stdexcept>

namespace Platform {

// Built on first use, so registration objects in other source files can call it during static
// initialisation, whatever order they run in.
ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::Add(ComponentTypeInfo info) {
  if (_byName.contains(info.name)) throw std::logic_error("Component type registered twice: " + info.name);
  if (_byType.contains(info.type)) throw std::logic_error("Component class registered twice: " + info.name);
  // Both checks come before anything is stored, so a refused type leaves the tables unchanged.
  // Each description has its own allocation, so the pointers in the maps stay valid when _types
  // grows.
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

const ComponentTypeInfo* ComponentTypeInfo::base() const {
  // Looked up on demand, so a derived type may register before its base.
  return baseType ? ComponentRegistry::Instance().Find(*baseType) : nullptr;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view fieldName) const {
  // The most derived type is searched first, so its field hides a base field of the same name.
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
