/*
 * Maps exact runtime types to components and uses that map to fill the injected fields listed in
 * the component registry. RegisterServices fills the map from the container's own subtree;
 * InjectServices walks each component's type chain and resolves the fields through GetService. A
 * derived container therefore has to set its parent and register its services before it injects,
 * because a field left unresolved is not tried again here.
 */
#include "lumora/component_injection/ComponentContainerBase.h"

#include <stdexcept>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/scene/ComponentRegistry.h"

namespace Lumora::ComponentInjection {

// A pure virtual destructor still needs a body, since the destructors of derived classes call it.
ComponentContainerBase::~ComponentContainerBase() = default;

void ComponentContainerBase::RegisterServices() {
  for (Platform::Component* component : OwnAndDescendantComponents()) {
    const std::type_index type = typeid(*component);
    // A type already in the map counts as a duplicate even for the same component, so a second
    // call on one container throws.
    if (!_services.try_emplace(type, component).second) {
      throw std::logic_error("A service of type " + component->typeName() + " is registered twice in container '" +
                             gameObject().name() + "' (object '" + component->gameObject().name() + "')");
    }
  }
}

void ComponentContainerBase::InjectServices(const std::vector<Platform::Component*>& monoList) {
  for (Platform::Component* component : monoList) InjectRecursively(*component, typeid(*component));
}

// When Find has no entry for type the loop never starts, so its bases are not looked at either.
void ComponentContainerBase::InjectRecursively(Platform::Component& behaviour, std::type_index type) {
  // Unregistered types declare no injected fields that we could know of.
  for (const Platform::ComponentTypeInfo* info = Platform::ComponentRegistry::Instance().Find(type); info;
       info = info->base()) {
    for (const Platform::FieldInfo& field : info->fields) {
      if (!field.injected) continue;
      if (Platform::Component* service = GetService(field.serviceType)) field.inject(behaviour, *service);
    }
  }
}

Platform::Component* ComponentContainerBase::GetService(std::type_index type) const {
  if (Platform::Component* own = OwnService(type)) return own;
  // The container's own services win over a parent's of the same type. The parent chain must not
  // form a loop, or a missing type would recurse without end.
  if (ComponentContainerBase* parent = _parentContainer.Get()) return parent->GetService(type);
  return nullptr;
}

Platform::Component* ComponentContainerBase::OwnService(std::type_index type) const {
  const auto found = _services.find(type);
  // An entry whose Ref has become empty reads as not found, which sends GetService on to the
  // parent.
  return found == _services.end() ? nullptr : found->second.Get();
}

std::vector<Platform::Component*> ComponentContainerBase::ActiveComponentsInScene() const {
  std::vector<Platform::Component*> components;
  for (Platform::GameObject* object : GetWorld().Objects()) {
    if (!object->activeInHierarchy()) continue;
    for (Platform::Component* component : object->GetComponents<Platform::Component>()) {
      components.push_back(component);
    }
  }
  return components;
}

std::vector<Platform::Component*> ComponentContainerBase::OwnAndDescendantComponents() const {
  return gameObject().GetComponentsInChildren<Platform::Component>();
}

}  // namespace Lumora::ComponentInjection
